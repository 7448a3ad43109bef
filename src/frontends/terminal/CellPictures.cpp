// Cell pictures: the character each cell of the grid shows, from what was put there or from
// its pixels.
#include "frontends/terminal/CellPictures.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>

#include "screen/CellReader.h"
#include "screen/Screen.h"
#include "shell/MainScreen.h"

namespace syllogrid {

namespace {

// [SECTION] The symbol for a cell's ink

// How far a symbol's ink is from the ink wanted, over the blocks.
int distance(const BlockShares& shown, const BlockShares& wanted) {
  int sum = 0;
  for (std::size_t k = 0; k < shown.size(); ++k) sum += std::abs(shown[k] - wanted[k]);
  return sum;
}

struct Choice {
  char32_t symbol = U' ';
  int distance = 0;
};

// Each choice below shows some of the symbol's colour wherever the cell has some: a thin line
// stays a line, however little of its blocks it covers, rather than vanish into a blank.
constexpr int Unset = 1 << 20;

// Block elements: each quarter is filled or not, whichever is nearer, on its own.
Choice nearestQuarters(const BlockShares& wanted) {
  unsigned quarters = 0;
  int total = 0;
  // The quarter that costs least to fill where none is nearer filled.
  unsigned cheapest = 0;
  int cheapestExtra = Unset;
  for (unsigned quarter = 0; quarter < 4; ++quarter) {
    const std::size_t top = (quarter & 1) + 4 * (quarter >> 1);
    const std::size_t bottom = top + 2;
    const int empty = wanted[top] + wanted[bottom];
    const int filled = std::abs(FilledBlockCoverage[top] - wanted[top]) +
                       std::abs(FilledBlockCoverage[bottom] - wanted[bottom]);
    if (filled < empty) quarters |= 1U << quarter;
    total += std::min(filled, empty);
    if (empty > 0 && filled - empty < cheapestExtra) {
      cheapest = quarter;
      cheapestExtra = filled - empty;
    }
  }
  if (quarters == 0) return {QuarterSymbols[1U << cheapest], total + cheapestExtra};
  return {QuarterSymbols[quarters], total};
}

// Braille: each dot is raised or not, whichever is nearer, on its own.
Choice nearestBraille(const BlockShares& wanted) {
  unsigned dots = 0;
  int total = 0;
  std::size_t cheapest = 0;
  int cheapestExtra = Unset;
  for (std::size_t block = 0; block < wanted.size(); ++block) {
    const int raised = std::abs(BrailleDotCoverage[block] - wanted[block]);
    if (raised < wanted[block]) dots |= BrailleDotOfBlock[block];
    total += std::min(raised, static_cast<int>(wanted[block]));
    if (wanted[block] > 0 && raised - wanted[block] < cheapestExtra) {
      cheapest = block;
      cheapestExtra = raised - wanted[block];
    }
  }
  if (dots == 0) return {BrailleBlank + BrailleDotOfBlock[cheapest], total + cheapestExtra};
  return {BrailleBlank + dots, total};
}

// One of a small set, the blank (the first) left out.
template <std::size_t Count>
Choice nearestOf(const std::array<SymbolCoverage, Count>& symbols, const BlockShares& wanted) {
  static_assert(Count > 1);
  Choice best = {symbols[1].symbol, Unset};
  for (std::size_t i = 1; i < Count; ++i) {
    const int d = distance(symbols[i].ink, wanted);
    if (d < best.distance) best = {symbols[i].symbol, d};
  }
  return best;
}

// [SECTION] The circled c of the title block

constexpr int NoticeTop = NoticeRow - 1;
constexpr int NoticeLeft = NoticeMarkColumn - 1;

// Whether the cell lies in the 3×3 cells round the circled c, which its circle reaches.
bool inNotice(int cell) {
  const int row = cell / TextColumns + 1;
  const int column = cell % TextColumns + 1;
  return row >= NoticeTop && row <= NoticeTop + 2 && column >= NoticeLeft &&
         column <= NoticeLeft + 2;
}

// The nine cells' pixels as the main screen draws them: the "c" printed, then its circle.
const std::array<CellRows, 9>& noticePixels() {
  static const std::array<CellRows, 9> pixels = [] {
    Screen screen;
    screen.moveCursor(NoticeRow, NoticeMarkColumn);
    screen.printText("c", EndLine::No);
    screen.setPoint(NoticeCircleCentre);
    screen.drawCircle(NoticeCircleRadius, ForegroundColour);
    std::array<CellRows, 9> rows = {};
    for (int i = 0; i < 9; ++i) {
      rows[static_cast<std::size_t>(i)] =
          screen.frame().cellRows(cellIndex(NoticeTop + i / 3, NoticeLeft + i % 3));
    }
    return rows;
  }();
  return pixels;
}

// Whether the circled c is there, printed and ringed, with nothing else in its cells.
bool noticeShown(const Framebuffer& frame) {
  const CellRecord& mark = frame.record(cellIndex(NoticeRow, NoticeMarkColumn));
  if (mark.kind != CellRecord::Kind::Printed || mark.character != 'c') return false;
  for (int i = 0; i < 9; ++i) {
    if (frame.cellRows(cellIndex(NoticeTop + i / 3, NoticeLeft + i % 3)) !=
        noticePixels()[static_cast<std::size_t>(i)]) {
      return false;
    }
  }
  return true;
}

// The circled c's cells: "©" in the middle, or "(c)" across the middle row in ASCII.
char32_t noticePicture(int cell, SymbolSet symbols) {
  const int column = cell % TextColumns + 1;
  if (cell / TextColumns + 1 != NoticeRow) return U' ';
  if (symbols != SymbolSet::Ascii) return column == NoticeMarkColumn ? CopyrightSign : U' ';
  return column < NoticeMarkColumn ? U'(' : column == NoticeMarkColumn ? U'c' : U')';
}

// [SECTION] A cell's picture

char32_t pictureOfCell(const Framebuffer& frame, int cell, PictureStyle style) {
  if (const std::optional<char> put = putCharacter(frame, cell)) {
    return static_cast<char32_t>(static_cast<unsigned char>(*put));
  }
  if (inNotice(cell) && noticeShown(frame)) return noticePicture(cell, style.symbols);
  return chooseCellPicture(inkOfBlocks(frame.cellRows(cell)), style);
}

}  // namespace

BlockShares inkOfBlocks(const CellRows& rows) {
  BlockShares ink = {};
  for (std::size_t pair = 0; pair < 4; ++pair) {
    const unsigned upper = pixelsOfColour(rows[2 * pair], ForegroundColour);
    const unsigned lower = pixelsOfColour(rows[2 * pair + 1], ForegroundColour);
    // Eight pixels to a block, each an eighth of it.
    ink[2 * pair] =
        static_cast<std::uint8_t>(8 * std::popcount((upper & 0x0F) | (lower & 0x0F) << 4));
    ink[2 * pair + 1] =
        static_cast<std::uint8_t>(8 * std::popcount((upper & 0xF0) | (lower & 0xF0) << 4));
  }
  return ink;
}

char32_t chooseCellPicture(const BlockShares& ink, PictureStyle style) {
  int total = 0;
  for (const std::uint8_t share : ink) total += share;
  if (total == 0) return U' ';
  // Mostly ink: the ink is the background and the symbol shows the paper.
  const bool reversed = style.colours == CellColours::InkAndPaper &&
                        2 * total > FullShare * static_cast<int>(ink.size());
  BlockShares wanted = ink;
  if (reversed) {
    for (std::uint8_t& share : wanted) share = static_cast<std::uint8_t>(FullShare - share);
    // All ink: the background alone.
    if (std::all_of(wanted.begin(), wanted.end(), [](std::uint8_t w) { return w == 0; })) {
      return U' ' | ReversedCell;
    }
  }
  Choice best;
  switch (style.symbols) {
    case SymbolSet::BlocksAndBraille: {
      best = nearestQuarters(wanted);
      const Choice braille = nearestBraille(wanted);
      if (braille.distance < best.distance) best = braille;
      break;
    }
    case SymbolSet::ConsoleBlocks:
      best = nearestOf(ConsoleSymbols, wanted);
      break;
    case SymbolSet::Ascii:
      best = nearestOf(AsciiSymbols, wanted);
      break;
  }
  return reversed ? best.symbol | ReversedCell : best.symbol;
}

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
  bool noticeTouched = false;
  frame.touched().forEach([&](int cell) {
    pictures[static_cast<std::size_t>(cell)] = pictureOfCell(frame, cell, style);
    noticeTouched = noticeTouched || inNotice(cell);
  });
  // A figure's character depends on pixels that may lie in other cells than its own, and so
  // does each cell of the circled c.
  frame.forEachFigureCell([&](int cell) {
    pictures[static_cast<std::size_t>(cell)] = pictureOfCell(frame, cell, style);
  });
  if (noticeTouched) {
    for (int i = 0; i < 9; ++i) {
      const int cell = cellIndex(NoticeTop + i / 3, NoticeLeft + i % 3);
      pictures[static_cast<std::size_t>(cell)] = pictureOfCell(frame, cell, style);
    }
  }
}

}  // namespace syllogrid
