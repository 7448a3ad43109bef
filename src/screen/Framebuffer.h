// The emulated 640×200 screen as colour numbers, what the program put in each cell of its
// text grid, and the small value types that address it.
//
// Pixels hold colour numbers 0–15; turning them into light is left to each front end,
// which maps them through the palette when it presents a frame. Beside the pixels the
// framebuffer keeps, for each 8×8 cell, the character the program put there (a printed
// character, or a drawn figure that stands for one), so that a front end shows characters
// that were put there and never guesses them from pixels; and it keeps which cells were
// written since the screen was last presented, so that a front end looks at those alone.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <vector>

namespace syllogrid {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 200;
constexpr int TextColumns = 80;
constexpr int TextRows = 25;
constexpr int CellSize = 8;
constexpr int CellCount = TextColumns * TextRows;

// Each pixel is PixelAspectTall / PixelAspectWide = 2.4 times as tall as it is wide, so that
// the whole screen stands at 4:3: (640 · 3/4) / 200.
constexpr int PixelAspectTall = 12;
constexpr int PixelAspectWide = 5;
constexpr double PixelAspect = static_cast<double>(PixelAspectTall) / PixelAspectWide;
static_assert(ScreenWidth * 3 * PixelAspectWide == ScreenHeight * 4 * PixelAspectTall);

using Colour = std::uint8_t;
constexpr Colour BackgroundColour = 0;
constexpr Colour ForegroundColour = 1;
// The colour with which the straddle figure blanks the few pixels of a circle line around its
// X; nothing else draws in it.
constexpr Colour BlankingColour = 7;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// The index of the cell at row 1–25, column 1–80, counted row by row from 0.
constexpr int cellIndex(int row, int column) {
  return (row - 1) * TextColumns + (column - 1);
}

// The index of the cell that holds a pixel on the screen.
constexpr int cellIndexOfPixel(int x, int y) {
  const auto column = static_cast<unsigned>(x) / CellSize;
  const auto row = static_cast<unsigned>(y) / CellSize;
  return static_cast<int>(row * TextColumns + column);
}

// Where the top left pixel of a cell lies among the pixels, counted row by row from 0.
constexpr std::size_t cellPixelOffset(int cell) {
  const auto column = static_cast<std::size_t>(cell % TextColumns);
  const auto row = static_cast<std::size_t>(cell / TextColumns);
  return row * CellSize * ScreenWidth + column * CellSize;
}

// One row of a cell's pixels, eight colour numbers read as one 64-bit word.
using CellRow = std::uint64_t;
using CellRows = std::array<CellRow, CellSize>;

// The cell row that a glyph row of 8 bits (bit 7 leftmost) paints: colour 1 where a bit is
// set, colour 0 elsewhere.
// The word holds the eight colour numbers in memory order, as reading the row's bytes gives
// them.
constexpr CellRow glyphCellRow(std::uint8_t bits) {
  CellRow row = 0;
  for (int x = 0; x < CellSize; ++x) {
    const CellRow colour = ((bits >> (7 - x)) & 1U) != 0 ? ForegroundColour : BackgroundColour;
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    row |= colour << (8 * (CellSize - 1 - x));
#else
    row |= colour << (8 * x);
#endif
  }
  return row;
}

// Bit x is set where pixel x of the row (a cell row, or any eight pixels side by side) has
// colour `colour`.
constexpr unsigned pixelsOfColour(CellRow row, Colour colour) {
  constexpr CellRow EveryByte = 0x0101010101010101;
  if constexpr (std::endian::native == std::endian::little) {
    // The bytes of that colour become 0, their high bits are found as zero bytes', and the
    // eight high bits are gathered into one byte by a multiplication.
    constexpr CellRow Low7 = EveryByte * 0x7F;
    const CellRow x = row ^ (EveryByte * colour);
    const CellRow zeroBytes = ~(((x & Low7) + Low7) | x) & ~Low7;
    return static_cast<unsigned>(((zeroBytes >> 7) * 0x0102040810204080) >> 56);
  } else {
    unsigned bits = 0;
    for (int x = 0; x < CellSize; ++x) {
      const auto pixel = static_cast<Colour>(row >> (8 * (CellSize - 1 - x)));
      bits |= static_cast<unsigned>(pixel == colour) << x;
    }
    return bits;
  }
}

// A set of cells, as one bit for each.
class CellSet {
 public:
  static constexpr int WordBits = 64;
  static constexpr int WordCount = (CellCount + WordBits - 1) / WordBits;

  void add(int cell) {
    const auto bit = static_cast<unsigned>(cell);
    words_[bit / WordBits] |= std::uint64_t{1} << (bit % WordBits);
    any_ = true;
  }
  void remove(int cell) {
    const auto bit = static_cast<unsigned>(cell);
    words_[bit / WordBits] &= ~(std::uint64_t{1} << (bit % WordBits));
  }
  // Adds every cell of `other`.
  CellSet& operator|=(const CellSet& other) {
    for (std::size_t w = 0; w < words_.size(); ++w) words_[w] |= other.words_[w];
    any_ = any_ || other.any_;
    return *this;
  }
  // Adds the cells first to last, both included.
  void addRange(int first, int last);
  void addAll();
  void clear() {
    words_ = {};
    any_ = false;
  }
  bool contains(int cell) const {
    return ((words_[static_cast<std::size_t>(cell / WordBits)] >> (cell % WordBits)) & 1U) != 0;
  }
  bool empty() const {
    return !any_ ||
           std::all_of(words_.begin(), words_.end(), [](std::uint64_t w) { return w == 0; });
  }
  // Whether every cell of text row 1–25 is in the set.
  bool containsRow(int row) const;
  // Whether any of the cells first to last, both included, is in the set.
  bool containsAnyOf(int first, int last) const;
  // Calls visit(cell) for each cell of the set, in order.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    if (!any_) return;
    for (int w = 0; w < WordCount; ++w) {
      for (std::uint64_t word = words_[static_cast<std::size_t>(w)]; word != 0; word &= word - 1) {
        visit(w * WordBits + std::countr_zero(word));
      }
    }
  }
  friend bool operator==(const CellSet& a, const CellSet& b) { return a.words_ == b.words_; }

 private:
  std::array<std::uint64_t, WordCount> words_ = {};
  // Whether any bit may be set (a removed one may have been the last); kept so that a set
  // that was never added to is known to be empty at once.
  bool any_ = false;
};

// A pixel a figure drew, with the colour it drew it in.
struct FigurePixel {
  std::int16_t x = 0;
  std::int16_t y = 0;
  Colour colour = BackgroundColour;
  friend bool operator==(const FigurePixel&, const FigurePixel&) = default;
};

// A drawn figure that stands for a character in the cell that holds its centre, for as long
// as every pixel it drew keeps the colour it drew.
struct Figure {
  char character = ' ';
  std::vector<FigurePixel> pixels;
  friend bool operator==(const Figure&, const Figure&) = default;
};

// What the program put in one cell: nothing, a printed character, or a figure.
struct CellRecord {
  enum class Kind : std::uint8_t { Nothing, Printed, Figure };
  Kind kind = Kind::Nothing;
  // The printed character, or the character the figure stands for.
  char character = 0;
  // For a figure: its place among the framebuffer's figures.
  std::uint16_t figure = 0;
};

class Framebuffer {
 public:
  Framebuffer() { touched_.addAll(); }

  // [SECTION] Pixels
  Colour at(int x, int y) const {
    assert(contains(x, y) && "pixel out of range");
    return pixels_[index(x, y)];
  }
  Colour at(Point p) const { return at(p.x, p.y); }
  static bool contains(int x, int y) {
    return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
  }
  // Sets one pixel and tells whether its colour changed.
  bool set(int x, int y, Colour colour) {
    assert(contains(x, y) && "pixel out of range");
    Colour& pixel = pixels_[index(x, y)];
    if (pixel == colour) return false;
    pixel = colour;
    touch(cellIndexOfPixel(x, y));
    return true;
  }
  // Sets the pixels from x = left to x = right, both included, of row y.
  void setSpan(int left, int right, int y, Colour colour);
  // Sets every pixel.
  void setAll(Colour colour);
  // The eight pixel rows of a cell.
  CellRows cellRows(int cell) const {
    CellRows rows = {};
    const Colour* top = &pixels_[cellPixelOffset(cell)];
    for (std::size_t y = 0; y < rows.size(); ++y) {
      std::memcpy(&rows[y], top + y * ScreenWidth, sizeof(CellRow));
    }
    return rows;
  }
  // Prints a character into a cell: its glyph's rows and its record, the cell then known to
  // show the glyph as printed.
  void printCell(int cell, const CellRows& glyph, char character) {
    setCellRows(cell, glyph);
    recordPrinted(cell, character);
    asPrinted_.add(cell);
  }
  // Whether the cell is known to show, as printing left them, the pixels of the character
  // its record holds: it was printed, and neither its pixels nor its record changed since.
  // A cell not known so may still show them.
  bool asPrinted(int cell) const { return asPrinted_.contains(cell); }
  // Each of these leaves a cell that already has these rows untouched.
  void setCellRows(int cell, const CellRows& rows) {
    setCellRows(cell, cellPixelOffset(cell), rows);
  }
  // The same for the cell at row 1–25, column 1–80.
  void setCellRows(int row, int column, const CellRows& rows) {
    setCellRows(cellIndex(row, column), index((column - 1) * CellSize, (row - 1) * CellSize), rows);
  }
  // Moves the pixel rows from `from` to `from + count - 1` up to start at row `to` (< from).
  void moveRowsUp(int from, int to, int count);
  // Makes the cell background with nothing recorded; tells whether that changed it.
  bool clearCell(int cell);
  // The same for the pixels of the cell not in `kept` (bit 8·y + x for its pixel (x, y)),
  // which keep their colours.
  bool clearUndrawn(int cell, std::uint64_t kept);
  const std::vector<Colour>& pixels() const { return pixels_; }

  // [SECTION] What was put in each cell
  const CellRecord& record(int cell) const { return records_[static_cast<std::size_t>(cell)]; }
  const Figure& figure(const CellRecord& record) const { return figures_[record.figure]; }
  // Calls visit(cell) for each cell that holds a figure.
  template <typename Visit>
  void forEachFigureCell(Visit&& visit) const {
    for (int cell : figureCells_) {
      if (cell >= 0) visit(cell);
    }
  }
  // Each of these tells whether the record of the cell changed.
  bool recordPrinted(int cell, char character) {
    CellRecord& record = records_[static_cast<std::size_t>(cell)];
    if (record.kind == CellRecord::Kind::Printed && record.character == character) return false;
    if (record.kind == CellRecord::Kind::Figure) forgetRecord(cell);
    record = CellRecord{CellRecord::Kind::Printed, character, 0};
    touch(cell);
    return true;
  }
  // Records a figure for the cell that holds its centre, in place of what was there.
  bool recordFigure(int cell, char character, const std::vector<FigurePixel>& pixels);
  bool forgetRecord(int cell);
  void forgetAllRecords();
  // Moves the records of the cells from row `from` on, `count` rows, up to row `to`; a
  // figure's pixels do not move with it, so a figure is forgotten instead.
  void moveRecordRowsUp(int from, int to, int count);

  // [SECTION] Cells written since the last present
  // The cells whose pixels or record were written since forgetTouched; every cell of a new
  // framebuffer.
  const CellSet& touched() const { return touched_; }
  void forgetTouched() { touched_.clear(); }
  // Keeps only these of the touched cells (those that really changed, say).
  void keepTouched(const CellSet& cells) { touched_ = cells; }

  // [SECTION] Cells that may show anything
  // The cells given pixels or a record since forgetWritten (none in a new framebuffer). Every
  // other cell is background with nothing recorded.
  const CellSet& written() const { return written_; }
  void forgetWritten() { written_.clear(); }
  // Counts a cell as written that kept what it showed.
  void noteWritten(int cell) { written_.add(cell); }

  // Two framebuffers are equal when they show the same: the same pixels and the same
  // characters put in the same cells.
  friend bool operator==(const Framebuffer& a, const Framebuffer& b);

 private:
  static std::size_t index(int x, int y) {
    return static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x);
  }
  void setCellRows(int cell, std::size_t topLeft, const CellRows& rows) {
    Colour* top = &pixels_[topLeft];
    CellRow differs = 0;
    for (std::size_t y = 0; y < rows.size(); ++y) {
      CellRow was = 0;
      std::memcpy(&was, top + y * ScreenWidth, sizeof was);
      differs |= was ^ rows[y];
    }
    if (differs == 0) return;
    for (std::size_t y = 0; y < rows.size(); ++y) {
      std::memcpy(top + y * ScreenWidth, &rows[y], sizeof(CellRow));
    }
    touch(cell);
  }
  // Notes a change of the cell's pixels or record.
  void touch(int cell) {
    touched_.add(cell);
    written_.add(cell);
    asPrinted_.remove(cell);
  }
  void touchRange(int first, int last);
  std::vector<Colour> pixels_ = std::vector<Colour>(ScreenWidth * ScreenHeight, BackgroundColour);
  std::vector<CellRecord> records_ = std::vector<CellRecord>(CellCount);
  std::vector<Figure> figures_;
  // The cell that holds each figure, or -1 for a place that is free again.
  std::vector<int> figureCells_;
  CellSet touched_;
  CellSet written_;
  CellSet asPrinted_;
};

// Whether two records put the same in their cells.
bool sameRecord(const Framebuffer& a, const Framebuffer& b, int cell);

// What a framebuffer showed when it was last presented: its pixels and, cell by cell, what
// was put there, with the pixels of each figure. A new one shows every cell blank and empty.
class PresentedCells {
 public:
  // Whether the cell of `frame` shows what it showed when it was taken.
  bool same(const Framebuffer& frame, int cell) const;
  // Keeps what the cell of `frame` shows now.
  void take(const Framebuffer& frame, int cell);
  // The cells of `cells` that do not show what they showed when taken.
  CellSet changed(const Framebuffer& frame, const CellSet& cells) const;

 private:
  struct PresentedFigure {
    int cell = 0;
    std::vector<FigurePixel> pixels;
  };
  const PresentedFigure* figureOf(int cell) const;

  // Laid out as the framebuffer's pixels are, so that a cell is compared row by row in place;
  // empty, for all background, until a cell is first taken.
  std::vector<Colour> pixels_;
  std::array<CellRecord, CellCount> records_ = {};
  std::vector<PresentedFigure> figures_;
};

}  // namespace syllogrid
