// Cell pictures, the colour sequences and the painter's full and partial redraws.
#include "frontends/terminal/CellPainter.h"

#include <algorithm>
#include <cstdio>

#include "screen/CellReader.h"
#include "screen/Palette.h"

namespace syllogrid {

namespace {

// The tutor draws in colour 1 on colour 0, which shows as colour 7.
constexpr Rgb Ink = Palette[ForegroundColour];
constexpr Rgb Paper = Palette[BackgroundColour];

// clang-format off
// The ANSI colour number of each of the eight basic colours of the tutor's palette, whose
// order (blue before green before red) differs from the terminal's (red before green).
constexpr std::array<int, 8> AnsiColourOf = {
    0,  // black
    4,  // blue
    2,  // green
    6,  // cyan
    1,  // red
    5,  // magenta
    3,  // brown, the terminal's dark yellow
    7,  // light grey, the terminal's white
};
// clang-format on

constexpr int LightGrey = 7;

static_assert(nearestXterm256(Ink.red, Ink.green, Ink.blue) == 19, "blue is (0,0,175)");
static_assert(nearestXterm256(Paper.red, Paper.green, Paper.blue) == 248, "grey is (168,168,168)");

// Bit of each braille dot, by dot row (0–3, from the top) and dot column (0 left, 1 right).
// clang-format off
constexpr std::array<std::array<unsigned, 2>, 4> BrailleDotBits = {{
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
}};
// clang-format on

// The quarters of a cell, as bits of a block pattern.
constexpr unsigned TopLeft = 1;
constexpr unsigned TopRight = 2;
constexpr unsigned BottomLeft = 4;
constexpr unsigned BottomRight = 8;

// clang-format off
// The block element for each pattern of lit quarters. The Linux console's font has the
// halves, the full block and the shades but not the single quarters, so one lit quarter
// shows as its upper or lower half, three as the full block and a diagonal pair as a shade.
constexpr std::array<char32_t, 16> BlockOfQuarters = {
    U' ',                  // none
    U'\u2580', U'\u2580', U'\u2580',  // top left, top right, both: upper half
    U'\u2584',             // bottom left: lower half
    U'\u258C',             // left half
    U'\u2592',             // top right and bottom left: shade
    FullBlock,
    U'\u2584',             // bottom right: lower half
    U'\u2592',             // top left and bottom right: shade
    U'\u2590',             // right half
    FullBlock,
    U'\u2584',             // both bottom: lower half
    FullBlock, FullBlock, FullBlock,
};

// The ASCII character for each pattern of lit quarters.
constexpr std::array<char32_t, 16> AsciiOfQuarters = {
    U' ',
    U'\'', U'\'', U'-',   // one top quarter, the top half
    U'.',                  // bottom left
    U'|',                  // left half
    U'/',                  // top right and bottom left
    U'#',
    U'.',                  // bottom right
    U'\\',                 // top left and bottom right
    U'|',                  // right half
    U'#',
    U'_',                  // bottom half
    U'#', U'#', U'#',
};
// clang-format on

std::size_t utf8Length(char32_t codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  if (codePoint < 0x10000) return 3;
  return 4;
}

constexpr unsigned LeftHalf = 0x0F;
constexpr unsigned RightHalf = 0xF0;

char32_t pictureOf(const CellRows& rows, PictureStyle style) {
  std::array<unsigned, CellSize> ink = {};
  unsigned any = 0;
  unsigned all = 0xFF;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    ink[y] = pixelsOfColour(rows[y], ForegroundColour);
    any |= ink[y];
    all &= ink[y];
  }
  // A cell with no ink, only pixels of another colour, looks empty.
  if (any == 0) return U' ';
  if (style == PictureStyle::Braille) {
    if (all == 0xFF) return FullBlock;
    unsigned dots = 0;
    for (std::size_t dotRow = 0; dotRow < BrailleDotBits.size(); ++dotRow) {
      const unsigned pair = ink[2 * dotRow] | ink[2 * dotRow + 1];
      if ((pair & LeftHalf) != 0) dots |= BrailleDotBits[dotRow][0];
      if ((pair & RightHalf) != 0) dots |= BrailleDotBits[dotRow][1];
    }
    return BrailleBlank + dots;
  }
  const unsigned top = ink[0] | ink[1] | ink[2] | ink[3];
  const unsigned bottom = ink[4] | ink[5] | ink[6] | ink[7];
  unsigned quarters = 0;
  if ((top & LeftHalf) != 0) quarters |= TopLeft;
  if ((top & RightHalf) != 0) quarters |= TopRight;
  if ((bottom & LeftHalf) != 0) quarters |= BottomLeft;
  if ((bottom & RightHalf) != 0) quarters |= BottomRight;
  return (style == PictureStyle::Blocks ? BlockOfQuarters : AsciiOfQuarters)[quarters];
}

char32_t pictureOfCell(const Framebuffer& frame, int cell, PictureStyle style) {
  if (const std::optional<char> put = putCharacter(frame, cell)) {
    return static_cast<char32_t>(static_cast<unsigned char>(*put));
  }
  return pictureOf(frame.cellRows(cell), style);
}

bool isUtf8Name(std::string_view name) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  std::string folded;
  for (char c : name) {
    if (c != '-' && c != '_') folded += lower(c);
  }
  return folded.find("utf8") != std::string::npos;
}

}  // namespace

char32_t cellPicture(const Framebuffer& frame, int row, int column, PictureStyle style) {
  return pictureOfCell(frame, cellIndex(row, column), style);
}

CellPictures cellPictures(const Framebuffer& frame, PictureStyle style) {
  CellPictures pictures = {};
  for (int cell = 0; cell < CellCount; ++cell) {
    pictures[static_cast<std::size_t>(cell)] = pictureOfCell(frame, cell, style);
  }
  return pictures;
}

void updateCellPictures(CellPictures& pictures, const Framebuffer& frame, PictureStyle style) {
  frame.touched().forEach([&](int cell) {
    pictures[static_cast<std::size_t>(cell)] = pictureOfCell(frame, cell, style);
  });
  // A figure's character depends on pixels that may lie in other cells than its own.
  frame.forEachFigureCell([&](int cell) {
    pictures[static_cast<std::size_t>(cell)] = pictureOfCell(frame, cell, style);
  });
}

PictureStyle choosePictureStyle(std::optional<std::string_view> lcAll,
                                std::optional<std::string_view> lcCtype,
                                std::optional<std::string_view> lang,
                                std::optional<std::string_view> term) {
  std::string_view locale;
  for (const auto& name : {lcAll, lcCtype, lang}) {
    if (name && !name->empty()) {
      locale = *name;
      break;
    }
  }
  if (!isUtf8Name(locale)) return PictureStyle::Ascii;
  if (term && *term == "linux") return PictureStyle::Blocks;
  return PictureStyle::Braille;
}

ColourMode chooseColourMode(std::optional<std::string_view> noColor,
                            std::optional<std::string_view> colorTerm,
                            std::optional<std::string_view> term) {
  if (noColor && !noColor->empty()) return ColourMode::TerminalColours;
  if (colorTerm && (*colorTerm == "truecolor" || *colorTerm == "24bit")) {
    return ColourMode::TrueColour;
  }
  if (term && term->find("256color") != std::string_view::npos) return ColourMode::Colours256;
  return ColourMode::Colours16;
}

std::string colourSequence(ColourMode mode) {
  char text[64] = {};
  switch (mode) {
    case ColourMode::TrueColour:
      std::snprintf(text, sizeof text, "\x1b[0;38;2;%d;%d;%d;48;2;%d;%d;%dm", Ink.red, Ink.green,
                    Ink.blue, Paper.red, Paper.green, Paper.blue);
      break;
    case ColourMode::Colours256:
      std::snprintf(text, sizeof text, "\x1b[0;38;5;%d;48;5;%dm",
                    nearestXterm256(Ink.red, Ink.green, Ink.blue),
                    nearestXterm256(Paper.red, Paper.green, Paper.blue));
      break;
    case ColourMode::Colours16:
      std::snprintf(text, sizeof text, "\x1b[0;%d;%dm", 30 + AnsiColourOf[ForegroundColour],
                    40 + AnsiColourOf[LightGrey]);
      break;
    case ColourMode::TerminalColours:
      std::snprintf(text, sizeof text, "\x1b[0m");
      break;
  }
  return text;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  const auto c = static_cast<std::uint32_t>(codePoint);
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string tooSmallNotice(int columns, int rows) {
  return "Syllogrid needs an 80x25 terminal; this one is " + std::to_string(columns) + "x" +
         std::to_string(rows) + ". Ctrl-C quits.";
}

namespace {

// "ESC [ n letter", with n left out where it is 1, the default.
std::string countedSequence(int count, char letter) {
  std::string out = "\x1b[";
  if (count != 1) out += std::to_string(count);
  out += letter;
  return out;
}

std::size_t countedLength(int count) {
  return 3 + (count == 1 ? 0 : count < 10 ? 1 : count < 100 ? 2 : std::to_string(count).size());
}

std::size_t digitCount(int value) {
  std::size_t digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

// The length of cursorPosition(row, column), worked out without writing it.
std::size_t cursorPositionLength(int row, int column) {
  if (row == 1 && column == 1) return 3;
  return 3 + digitCount(row) + (column != 1 ? 1 + digitCount(column) : 0);
}

}  // namespace

std::string cursorPosition(int row, int column) {
  if (row == 1 && column == 1) return "\x1b[H";
  std::string out = "\x1b[" + std::to_string(row);
  if (column != 1) out += ";" + std::to_string(column);
  out += 'H';
  return out;
}

std::string cursorForward(int count) {
  return countedSequence(count, 'C');
}

std::string eraseCharacters(int count) {
  return countedSequence(count, 'X');
}

// [SECTION] Painting

void CellPainter::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  shownValid_ = false;
}

std::string CellPainter::cursorTo(int row, int column) const {
  const int top = (rows_ - TextRows) / 2;
  const int left = (columns_ - TextColumns) / 2;
  return cursorPosition(top + row, left + column);
}

std::size_t CellPainter::cursorToLength(int row, int column) const {
  const int top = (rows_ - TextRows) / 2;
  const int left = (columns_ - TextColumns) / 2;
  return cursorPositionLength(top + row, left + column);
}

std::string CellPainter::fullRedraw(const CellPictures& pictures) {
  std::string out;
  shown_.fill(U' ');
  const bool fillsTerminal = columns_ == TextColumns && rows_ == TextRows;
  if (fillsTerminal) {
    // The screen is cleared in the tutor's colours, so only the cells that are not blank are
    // left to write.
    out = colours_;
    out += ClearScreen;
    for (int row = 1; row <= TextRows; ++row) appendRowChanges(out, pictures, row, -1);
  } else {
    // The margins keep the terminal's own colours; each row of the grid is erased in the
    // tutor's.
    out = "\x1b[0m";
    out += ClearScreen;
    out += colours_;
    for (int row = 1; row <= TextRows; ++row) {
      out += cursorTo(row, 1);
      out += eraseCharacters(TextColumns);
      appendRowChanges(out, pictures, row, 0);
    }
  }
  shown_ = pictures;
  shownValid_ = true;
  return out;
}

// The fewest bytes this painter finds for a row, by a pass over its columns: at each column
// with the cursor there, it may write the cell (also an unchanged one, to bridge a short
// gap), move forward to the next changed cell, erase a run of cells that are to be blank and
// move on, or erase to the end of the line.
void CellPainter::appendRowChanges(std::string& out, const CellPictures& pictures, int row,
                                   int cursorColumn) const {
  const std::size_t base = static_cast<std::size_t>((row - 1) * TextColumns);
  auto target = [&](int column) { return pictures[base + static_cast<std::size_t>(column)]; };
  auto changed = [&](int column) {
    return target(column) != shown_[base + static_cast<std::size_t>(column)];
  };
  // Most rows of a frame are unchanged; they are passed over at once.
  if (std::equal(pictures.begin() + static_cast<std::ptrdiff_t>(base),
                 pictures.begin() + static_cast<std::ptrdiff_t>(base + TextColumns),
                 shown_.begin() + static_cast<std::ptrdiff_t>(base))) {
    return;
  }
  // The row has a changed cell; nothing before the first is looked at.
  int first = 0;
  while (!changed(first)) ++first;
  int lastChanged = TextColumns - 1;
  while (!changed(lastChanged)) --lastChanged;
  // nextChanged[c]: the first changed column at or after c; blankRunEnd[c]: for a run
  // of blanks to be from c, the column after its last changed cell, or c for none. These
  // tables, and the ways below, start uninitialised: each is filled from the first changed
  // column on, and only those columns are read.
  std::array<int, TextColumns + 1> nextChanged;
  nextChanged[TextColumns] = TextColumns;
  for (int column = TextColumns - 1; column >= first; --column) {
    nextChanged[static_cast<std::size_t>(column)] =
        changed(column) ? column : nextChanged[static_cast<std::size_t>(column) + 1];
  }
  std::array<int, TextColumns + 1> blankRunEnd;  // after the last changed blank
  std::array<bool, TextColumns + 1> blankToEnd;  // every cell from here to be blank
  blankRunEnd[TextColumns] = TextColumns;
  blankToEnd[TextColumns] = true;
  for (int column = TextColumns - 1; column >= first; --column) {
    const auto c = static_cast<std::size_t>(column);
    if (target(column) != U' ') {
      blankRunEnd[c] = column;
      blankToEnd[c] = false;
      continue;
    }
    blankToEnd[c] = blankToEnd[c + 1];
    const bool runGoesOn = blankRunEnd[c + 1] > column + 1;
    blankRunEnd[c] = runGoesOn ? blankRunEnd[c + 1] : (changed(column) ? column + 1 : column);
  }

  // Each step from a column, and what it costs; the cheapest way to each column wins.
  enum class Step : std::uint8_t { Move, Write, Erase, EraseLine, Stop };
  struct Way {
    std::size_t cost;
    Step step;
    int from;
    int erased;  // for Erase: how many cells
  };
  constexpr int Start = -1;             // where the cursor stands when the row begins
  constexpr int End = TextColumns + 1;  // the row done, the cursor wherever it is
  std::array<Way, End + 1> ways;
  // Only the columns from the first changed one on are ever reached.
  std::fill(ways.begin() + first, ways.end(), Way{SIZE_MAX, Step::Stop, 0, 0});
  auto offer = [&](int to, std::size_t cost, Step step, int from, int erased = 0) {
    Way& way = ways[static_cast<std::size_t>(to)];
    if (cost < way.cost) way = Way{cost, step, from, erased};
  };
  // The cursor from column `from` (-1: not known) to column `to`, absolute or forward.
  auto moveCost = [&](int from, int to) {
    if (from == to) return std::size_t{0};
    const std::size_t absolute = cursorToLength(row, to + 1);
    return from < 0 || from > to ? absolute : std::min(absolute, countedLength(to - from));
  };
  offer(first, moveCost(cursorColumn, first), Step::Move, Start);
  const bool lineErasable = eraseLineFits();
  // Past the column after the last changed cell, a column is reached only by writing the
  // unchanged cells before it, which costs more than stopping there: no way from it can win.
  const int lastUseful = std::min(lastChanged + 1, static_cast<int>(TextColumns));
  for (int column = first; column <= lastUseful; ++column) {
    const auto c = static_cast<std::size_t>(column);
    const std::size_t here = ways[c].cost;
    if (here == SIZE_MAX) continue;
    const int next = nextChanged[c];
    if (next == TextColumns) {
      offer(End, here, Step::Stop, column);
      continue;
    }
    offer(column + 1, here + utf8Length(target(column)), Step::Write, column);
    if (next > column) offer(next, here + moveCost(column, next), Step::Move, column);
    const int erasedEnd = blankRunEnd[c];
    if (erasedEnd > column) {
      const int count = erasedEnd - column;
      const std::size_t erase = here + countedLength(count);
      const int after = nextChanged[static_cast<std::size_t>(erasedEnd)];
      if (after == TextColumns) {
        offer(End, erase, Step::Erase, column, count);
      } else {
        offer(after, erase + moveCost(column, after), Step::Erase, column, count);
      }
    }
    if (lineErasable && blankToEnd[c]) offer(End, here + EraseLine.size(), Step::EraseLine, column);
  }

  // The steps from the end back to the start, then written in order.
  std::array<int, End + 1> path;
  std::size_t length = 0;
  for (int at = End; at != Start; at = ways[static_cast<std::size_t>(at)].from) {
    path[length++] = at;
  }
  int cursor = cursorColumn;
  auto moveTo = [&](int column) {
    if (cursor == column) return;
    if (cursor >= 0 && cursor < column &&
        countedLength(column - cursor) < cursorToLength(row, column + 1)) {
      out += cursorForward(column - cursor);
    } else {
      out += cursorTo(row, column + 1);
    }
    cursor = column;
  };
  while (length > 0) {
    const int to = path[--length];
    const Way& way = ways[static_cast<std::size_t>(to)];
    switch (way.step) {
      case Step::Move:
        moveTo(to);
        break;
      case Step::Write:
        appendUtf8(out, target(way.from));
        cursor = way.from + 1;
        break;
      case Step::Erase:
        out += eraseCharacters(way.erased);
        if (to != End) moveTo(to);
        break;
      case Step::EraseLine:
        out += EraseLine;
        break;
      case Step::Stop:
        break;
    }
  }
}

std::string CellPainter::paint(const CellPictures& pictures) {
  if (!shownValid_) return fullRedraw(pictures);
  std::string out;
  for (int row = 1; row <= TextRows; ++row) appendRowChanges(out, pictures, row, -1);
  shown_ = pictures;
  return out;
}

std::string CellPainter::paintTooSmall() {
  shownValid_ = false;
  return "\x1b[0m\x1b[2J\x1b[H" + tooSmallNotice(columns_, rows_);
}

}  // namespace syllogrid
