// Cell pictures, the colour sequences and the painter's full and partial redraws.
#include "frontends/terminal/CellPainter.h"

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

// Each braille dot stands for a block of this many pixels.
constexpr int DotWidth = 4;
constexpr int DotHeight = 2;

std::size_t utf8Length(char32_t codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  if (codePoint < 0x10000) return 3;
  return 4;
}

}  // namespace

char32_t cellPicture(const Framebuffer& frame, int row, int column) {
  if (const std::optional<char> glyph = readCell(frame, row, column)) {
    return static_cast<char32_t>(static_cast<unsigned char>(*glyph));
  }
  const int left = (column - 1) * CellSize;
  const int top = (row - 1) * CellSize;
  unsigned dots = 0;
  int inked = 0;
  for (int y = 0; y < CellSize; ++y) {
    for (int x = 0; x < CellSize; ++x) {
      if (frame.at(left + x, top + y) != ForegroundColour) continue;
      ++inked;
      dots |= BrailleDotBits[static_cast<std::size_t>(y / DotHeight)]
                            [static_cast<std::size_t>(x / DotWidth)];
    }
  }
  if (inked == CellSize * CellSize) return FullBlock;
  // A cell with no ink, only pixels of another colour, looks empty.
  if (dots == 0) return U' ';
  return BrailleBlank + dots;
}

CellPictures cellPictures(const Framebuffer& frame) {
  CellPictures pictures = {};
  for (int row = 1; row <= TextRows; ++row) {
    for (int column = 1; column <= TextColumns; ++column) {
      pictures[static_cast<std::size_t>((row - 1) * TextColumns + column - 1)] =
          cellPicture(frame, row, column);
    }
  }
  return pictures;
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
         std::to_string(rows) + ".";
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
  return "\x1b[" + std::to_string(top + row) + ";" + std::to_string(left + column) + "H";
}

std::string CellPainter::fullRedraw(const CellPictures& pictures) {
  std::string out = "\x1b[0m\x1b[2J\x1b[?25l";
  out += colours_;
  for (int row = 1; row <= TextRows; ++row) {
    out += cursorTo(row, 1);
    for (int column = 0; column < TextColumns; ++column) {
      appendUtf8(out, pictures[static_cast<std::size_t>((row - 1) * TextColumns + column)]);
    }
  }
  shown_ = pictures;
  shownValid_ = true;
  return out;
}

// Writes the changed cells of one row in runs. Unchanged cells between two changes are
// written again when that costs fewer bytes than moving the cursor over them.
void CellPainter::appendRowChanges(std::string& out, const CellPictures& pictures, int row) const {
  const std::size_t base = static_cast<std::size_t>((row - 1) * TextColumns);
  auto changed = [&](int column) {
    return pictures[base + static_cast<std::size_t>(column)] !=
           shown_[base + static_cast<std::size_t>(column)];
  };
  int column = 0;
  while (column < TextColumns) {
    if (!changed(column)) {
      ++column;
      continue;
    }
    const int start = column;
    int end = column + 1;
    int scan = end;
    std::size_t gapBytes = 0;
    while (scan < TextColumns) {
      if (changed(scan)) {
        end = scan + 1;
        gapBytes = 0;
      } else {
        gapBytes += utf8Length(pictures[base + static_cast<std::size_t>(scan)]);
        if (gapBytes > cursorTo(row, scan + 1).size()) break;
      }
      ++scan;
    }
    out += cursorTo(row, start + 1);
    for (int i = start; i < end; ++i) appendUtf8(out, pictures[base + static_cast<std::size_t>(i)]);
    column = scan;
  }
}

std::string CellPainter::paint(const CellPictures& pictures) {
  if (!shownValid_) return fullRedraw(pictures);
  std::string out;
  for (int row = 1; row <= TextRows; ++row) appendRowChanges(out, pictures, row);
  shown_ = pictures;
  return out;
}

std::string CellPainter::paintTooSmall() {
  shownValid_ = false;
  return "\x1b[0m\x1b[2J\x1b[H" + tooSmallNotice(columns_, rows_);
}

}  // namespace syllogrid
