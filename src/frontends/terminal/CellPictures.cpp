// Cell pictures: the character each cell of the grid shows, from what was put there or from
// its pixels.
#include "frontends/terminal/CellPictures.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "screen/CellReader.h"
#include "shell/MainScreen.h"

namespace syllogrid {

namespace {

// [SECTION] The symbol for a cell's ink

struct Choice {
  char32_t symbol = U' ';
  int distance = 0;
};

// Each choice below shows some of the symbol's colour wherever the cell has some: a thin line
// stays a line, however little of its blocks it covers, rather than vanish into a blank.
constexpr int Unset = 1 << 20;

// The choices for the quarters and the dots are made block by block, from tables worked out
// at compile time from the fonts' ink: each block's wanted ink is one of nine values (0 to 8
// pixels of its 8), each quarter's (two blocks) one of 81.
struct Decision {
  bool shown = false;  // filled, or raised
  std::int16_t cost = 0;
  // What showing it costs more than leaving it, where it is left.
  std::int16_t extra = 0;
};

constexpr int abs(int value) {
  return value < 0 ? -value : value;
}

constexpr Decision decide(int shownCost, int leftCost) {
  return shownCost < leftCost ? Decision{true, static_cast<std::int16_t>(shownCost), 0}
                              : Decision{false, static_cast<std::int16_t>(leftCost),
                                         static_cast<std::int16_t>(shownCost - leftCost)};
}

// By quarter, then by the eighths of its top and bottom block.
constexpr auto QuarterDecisions = [] {
  std::array<std::array<std::array<Decision, 9>, 9>, 4> table = {};
  for (std::size_t quarter = 0; quarter < 4; ++quarter) {
    const std::size_t top = (quarter & 1) + 4 * (quarter >> 1);
    for (int a = 0; a <= 8; ++a) {
      for (int b = 0; b <= 8; ++b) {
        const int filled =
            abs(FilledBlockCoverage[top] - 8 * a) + abs(FilledBlockCoverage[top + 2] - 8 * b);
        table[quarter][static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] =
            decide(filled, 8 * (a + b));
      }
    }
  }
  return table;
}();

// By block, then by its eighths.
constexpr auto DotDecisions = [] {
  std::array<std::array<Decision, 9>, 8> table = {};
  for (std::size_t block = 0; block < 8; ++block) {
    for (int a = 0; a <= 8; ++a) {
      table[block][static_cast<std::size_t>(a)] =
          decide(abs(BrailleDotCoverage[block] - 8 * a), 8 * a);
    }
  }
  return table;
}();

using Eighths = std::array<std::uint8_t, 8>;

// Block elements: each quarter is filled or not, whichever is nearer, on its own.
Choice nearestQuarters(const Eighths& wanted) {
  unsigned quarters = 0;
  int total = 0;
  // The quarter that costs least to fill where none is nearer filled.
  unsigned cheapest = 0;
  int cheapestExtra = Unset;
  for (unsigned quarter = 0; quarter < 4; ++quarter) {
    const std::size_t top = (quarter & 1) + 4 * (quarter >> 1);
    const Decision& d = QuarterDecisions[quarter][wanted[top]][wanted[top + 2]];
    total += d.cost;
    if (d.shown) {
      quarters |= 1U << quarter;
    } else if (wanted[top] + wanted[top + 2] > 0 && d.extra < cheapestExtra) {
      cheapest = quarter;
      cheapestExtra = d.extra;
    }
  }
  if (quarters == 0) return {QuarterSymbols[1U << cheapest], total + cheapestExtra};
  return {QuarterSymbols[quarters], total};
}

// Braille: each dot is raised or not, whichever is nearer, on its own.
Choice nearestBraille(const Eighths& wanted) {
  unsigned dots = 0;
  int total = 0;
  std::size_t cheapest = 0;
  int cheapestExtra = Unset;
  for (std::size_t block = 0; block < wanted.size(); ++block) {
    const Decision& d = DotDecisions[block][wanted[block]];
    total += d.cost;
    if (d.shown) {
      dots |= BrailleDotOfBlock[block];
    } else if (wanted[block] > 0 && d.extra < cheapestExtra) {
      cheapest = block;
      cheapestExtra = d.extra;
    }
  }
  if (dots == 0) return {BrailleBlank + BrailleDotOfBlock[cheapest], total + cheapestExtra};
  return {BrailleBlank + dots, total};
}

// The eight blocks' ink, in 64ths, as the bytes of one word, first block lowest.
constexpr std::uint64_t packed(const BlockShares& ink) {
  std::uint64_t word = 0;
  for (std::size_t k = 0; k < ink.size(); ++k) word |= std::uint64_t{ink[k]} << (8 * k);
  return word;
}

// The sum over the bytes of two words of their differences: one instruction where the
// processor has it, since every picture cell is measured against each symbol of a set.
int byteDistance(std::uint64_t a, std::uint64_t b) {
#if defined(__SSE2__)
  const __m128i sums = _mm_sad_epu8(_mm_cvtsi64_si128(static_cast<long long>(a)),
                                    _mm_cvtsi64_si128(static_cast<long long>(b)));
  return _mm_cvtsi128_si32(sums);
#else
  int sum = 0;
  for (int k = 0; k < 8; ++k) {
    sum += abs(static_cast<int>(a >> (8 * k) & 0xFF) - static_cast<int>(b >> (8 * k) & 0xFF));
  }
  return sum;
#endif
}

// The ink of each symbol of a set, packed.
template <std::size_t Count>
constexpr std::array<std::uint64_t, Count> packedInk(
    const std::array<SymbolCoverage, Count>& symbols) {
  std::array<std::uint64_t, Count> words = {};
  for (std::size_t i = 0; i < Count; ++i) words[i] = packed(symbols[i].ink);
  return words;
}

constexpr auto EighthInk = packedInk(EighthSymbols);
constexpr auto ConsoleInk = packedInk(ConsoleSymbols);
constexpr auto AsciiInk = packedInk(AsciiSymbols);

// One of a small set (whose ink is `ink`), from its symbol `first` on (1 leaves out a blank
// that comes first).
template <std::size_t Count>
Choice nearestOf(const std::array<SymbolCoverage, Count>& symbols,
                 const std::array<std::uint64_t, Count>& ink, const Eighths& wanted,
                 std::size_t first = 1) {
  static_assert(Count > 1);
  BlockShares shares = {};
  for (std::size_t k = 0; k < wanted.size(); ++k) {
    shares[k] = static_cast<std::uint8_t>(8 * wanted[k]);
  }
  const std::uint64_t target = packed(shares);
  Choice best = {symbols[first].symbol, Unset};
  for (std::size_t i = first; i < Count; ++i) {
    const int d = byteDistance(ink[i], target);
    if (d < best.distance) best = {symbols[i].symbol, d};
  }
  return best;
}

// The bits set in each byte, by table: a cell's blocks are counted often, and the processor
// the program is built for need not count bits in one instruction.
constexpr auto BitsInByte = [] {
  std::array<std::uint8_t, 256> table = {};
  for (unsigned byte = 0; byte < 256; ++byte) {
    table[byte] = static_cast<std::uint8_t>(std::popcount(byte));
  }
  return table;
}();

// The ink of each block, in pixels of its eight.
Eighths eighthsOfBlocks(const CellRows& rows) {
  Eighths ink = {};
  for (std::size_t pair = 0; pair < 4; ++pair) {
    const unsigned upper = pixelsOfColour(rows[2 * pair], ForegroundColour);
    const unsigned lower = pixelsOfColour(rows[2 * pair + 1], ForegroundColour);
    ink[2 * pair] = BitsInByte[(upper & 0x0FU) | (lower & 0x0FU) << 4];
    ink[2 * pair + 1] = BitsInByte[(upper >> 4) | (lower & 0xF0U)];
  }
  return ink;
}

char32_t chooseFromEighths(const Eighths& ink, PictureStyle style) {
  int total = 0;
  for (const std::uint8_t pixels : ink) total += pixels;
  if (total == 0) return U' ';
  // Mostly ink: the ink is the background and the symbol shows the paper.
  const bool reversed = style.colours == CellColours::InkAndPaper && 2 * total > 64;
  Eighths wanted = ink;
  if (reversed) {
    if (total == 64) return U' ' | ReversedCell;
    for (std::uint8_t& pixels : wanted) pixels = static_cast<std::uint8_t>(8 - pixels);
  }
  Choice best;
  switch (style.symbols) {
    case SymbolSet::BlocksAndBraille: {
      best = nearestQuarters(wanted);
      for (const Choice& other :
           {nearestOf(EighthSymbols, EighthInk, wanted, 0), nearestBraille(wanted)}) {
        if (other.distance < best.distance) best = other;
      }
      break;
    }
    case SymbolSet::ConsoleBlocks:
      best = nearestOf(ConsoleSymbols, ConsoleInk, wanted);
      break;
    case SymbolSet::Ascii:
      best = nearestOf(AsciiSymbols, AsciiInk, wanted);
      break;
  }
  return reversed ? best.symbol | ReversedCell : best.symbol;
}

// [SECTION] The circled c of the title block

// The cells the circled c and its circle reach: two rows of three, from the c's row and the
// column before it.
constexpr int NoticeTop = NoticeRow;
constexpr int NoticeLeft = NoticeMarkColumn - 1;
constexpr int NoticeRows = 2;
constexpr int NoticeColumns = 3;

// clang-format off
// Their pixels as the main screen draws them, the "c" printed and then its circle: '#' is ink,
// '.' the background.
constexpr std::array<std::string_view, NoticeRows * CellSize> NoticePixels = {
    "........#####...........",
    "...#####.....#####......",
    "..##......###....##.....",
    ".##......#........##....",
    ".#.......#.........#....",
    ".##......#...#....##....",
    "..##......###....##.....",
    "...#####.....#####......",
    "........#####...........",
    "........................",
    "........................",
    "........................",
    "........................",
    "........................",
    "........................",
    "........................",
};
// clang-format on
static_assert(NoticePixels[0].size() == NoticeColumns * CellSize);

// Whether the cell lies among the circled c's.
bool inNotice(int cell) {
  const int row = cell / TextColumns + 1;
  const int column = cell % TextColumns + 1;
  return row >= NoticeTop && row < NoticeTop + NoticeRows && column >= NoticeLeft &&
         column < NoticeLeft + NoticeColumns;
}

// Whether the circled c is there, printed and ringed, with nothing else in its cells.
bool noticeShown(const Framebuffer& frame) {
  const CellRecord& mark = frame.record(cellIndex(NoticeRow, NoticeMarkColumn));
  if (mark.kind != CellRecord::Kind::Printed || mark.character != 'c') return false;
  const int left = (NoticeLeft - 1) * CellSize;
  const int top = (NoticeTop - 1) * CellSize;
  for (std::size_t y = 0; y < NoticePixels.size(); ++y) {
    for (std::size_t x = 0; x < NoticePixels[y].size(); ++x) {
      const Colour wanted = NoticePixels[y][x] == '#' ? ForegroundColour : BackgroundColour;
      if (frame.at(left + static_cast<int>(x), top + static_cast<int>(y)) != wanted) return false;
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
  const CellRows rows = frame.cellRows(cell);
  CellRow any = 0;
  for (const CellRow row : rows) any |= row;
  // Most cells are background only.
  if (any == 0) return U' ';
  return chooseFromEighths(eighthsOfBlocks(rows), style);
}

}  // namespace

BlockShares inkOfBlocks(const CellRows& rows) {
  BlockShares ink = {};
  const Eighths eighths = eighthsOfBlocks(rows);
  for (std::size_t k = 0; k < ink.size(); ++k) ink[k] = static_cast<std::uint8_t>(8 * eighths[k]);
  return ink;
}

char32_t chooseCellPicture(const BlockShares& ink, PictureStyle style) {
  Eighths eighths = {};
  for (std::size_t k = 0; k < ink.size(); ++k) {
    eighths[k] = static_cast<std::uint8_t>(std::min<int>(8, (ink[k] + 4) / 8));
  }
  return chooseFromEighths(eighths, style);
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
    for (int row = NoticeTop; row < NoticeTop + NoticeRows; ++row) {
      for (int column = NoticeLeft; column < NoticeLeft + NoticeColumns; ++column) {
        const int cell = cellIndex(row, column);
        pictures[static_cast<std::size_t>(cell)] = pictureOfCell(frame, cell, style);
      }
    }
  }
}

}  // namespace syllogrid
