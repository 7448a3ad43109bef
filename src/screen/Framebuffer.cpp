// The framebuffer's spans, row moves and cell records.
#include "screen/Framebuffer.h"

#include <algorithm>
#include <type_traits>

namespace syllogrid {

// [SECTION] Cell sets

void CellSet::addRange(int first, int last) {
  assert(first >= 0 && last < CellCount && "cell out of range");
  for (int cell = first; cell <= last; ++cell) add(cell);
}

void CellSet::addAll() {
  any_ = true;
  words_.fill(~std::uint64_t{0});
  // Bits past the last cell stay clear, so that forEach visits cells only.
  constexpr int Spare = WordCount * WordBits - CellCount;
  // With 2000 cells in 64-bit words, 48 bits are spare: the last word keeps its low 16 bits, for
  // cells 1984 to 1999.
  words_.back() >>= Spare;
}

// Tests a word at a time, with the first and last words masked to the range. For cells 70 to 130,
// word 1 keeps its bits from 6 up and word 2 its bits 0 to 2.
bool CellSet::containsAnyOf(int first, int last) const {
  assert(first >= 0 && last < CellCount && first <= last && "cells out of range");
  const auto from = static_cast<unsigned>(first);
  const auto to = static_cast<unsigned>(last);
  for (unsigned word = from / WordBits; word <= to / WordBits; ++word) {
    std::uint64_t bits = words_[word];
    if (word == from / WordBits) bits &= ~std::uint64_t{0} << (from % WordBits);
    // A range that ends on a word's top bit needs no cut, and its mask would take a shift by 64,
    // which is undefined.
    if (word == to / WordBits && to % WordBits != WordBits - 1) {
      bits &= (std::uint64_t{1} << (to % WordBits + 1)) - 1;
    }
    if (bits != 0) return true;
  }
  return false;
}

// Rows do not line up with words: row 2 starts at cell 80, so it takes bits 16 to 63 of word 1 (48
// cells), then bits 0 to 31 of word 2 (32 cells). One clear bit settles the answer.
bool CellSet::containsRow(int row) const {
  const int first = cellIndex(row, 1);
  for (int cell = first; cell < first + TextColumns;) {
    const auto bit = static_cast<unsigned>(cell % WordBits);
    const int inWord = std::min(WordBits - static_cast<int>(bit), first + TextColumns - cell);
    const std::uint64_t mask =
        (inWord == WordBits ? ~std::uint64_t{0} : (std::uint64_t{1} << inWord) - 1) << bit;
    if ((words_[static_cast<std::size_t>(cell / WordBits)] & mask) != mask) return false;
    cell += inWord;
  }
  return true;
}

// [SECTION] Pixels

void Framebuffer::setSpan(int left, int right, int y, Colour colour) {
  assert(contains(left, y) && contains(right, y) && left <= right && "span out of range");
  // Cell by cell, so that a cell whose part of the span has the colour already stays
  // untouched.
  for (int from = left; from <= right;) {
    // The end of this cell or of the span, whichever comes first: a span from 5 to 20 is handled
    // as 5–7, 8–15 and 16–20.
    const int to = std::min(right, (from / CellSize + 1) * CellSize - 1);
    Colour* first = &pixels_[index(from, y)];
    Colour* last = &pixels_[index(to, y)] + 1;
    if (std::any_of(first, last, [colour](Colour pixel) { return pixel != colour; })) {
      std::fill(first, last, colour);
      touch(cellIndexOfPixel(from, y));
    }
    from = to + 1;
  }
}

// Changes pixels only; the cell records stay. With the as-printed marks cleared, putCharacter
// compares a printed cell with its glyph again before it reports the character.
void Framebuffer::setAll(Colour colour) {
  std::fill(pixels_.begin(), pixels_.end(), colour);
  touched_.addAll();
  written_.addAll();
  asPrinted_.clear();
}

// Moves pixel rows only; moveRecordRowsUp moves the records, counting in text rows. Source rows
// below the target area keep their old pixels.
void Framebuffer::moveRowsUp(int from, int to, int count) {
  assert(to < from && from + count <= ScreenHeight && "rows out of range");
  // Source and target may overlap, which memcpy does not allow. The length counts pixels as bytes,
  // so it holds only while a Colour is one byte.
  std::memmove(&pixels_[index(0, to)], &pixels_[index(0, from)],
               static_cast<std::size_t>(count) * ScreenWidth);
  touchRange(cellIndexOfPixel(0, to), cellIndexOfPixel(ScreenWidth - 1, to + count - 1));
}

void Framebuffer::touchRange(int first, int last) {
  for (int cell = first; cell <= last; ++cell) touch(cell);
}

bool Framebuffer::clearCell(int cell) {
  static_assert(BackgroundColour == 0, "a row of background is a zero word");
  Colour* top = &pixels_[cellPixelOffset(cell)];
  CellRow any = 0;
  for (std::size_t y = 0; y < CellSize; ++y) {
    CellRow row = 0;
    std::memcpy(&row, top + y * ScreenWidth, sizeof row);
    any |= row;
  }
  if (any != 0) {
    for (std::size_t y = 0; y < CellSize; ++y) std::memset(top + y * ScreenWidth, 0, CellSize);
    touched_.add(cell);
    asPrinted_.remove(cell);
  }
  // forgetRecord stands first because || would skip it once a pixel had changed, leaving the old
  // character on record over a blank cell.
  return forgetRecord(cell) || any != 0;
}

// Bit 8 * y + x of `kept` protects the pixel at x, y within the cell: bit 19 is x 3, y 2. The
// other pixels become background, and the record goes even when no pixel changed.
bool Framebuffer::clearUndrawn(int cell, std::uint64_t kept) {
  Colour* top = &pixels_[cellPixelOffset(cell)];
  bool changed = false;
  for (std::size_t y = 0; y < CellSize; ++y) {
    const auto keptRow = static_cast<unsigned>(kept >> (CellSize * y)) & 0xFFU;
    for (std::size_t x = 0; x < CellSize; ++x) {
      Colour& pixel = top[y * ScreenWidth + x];
      if (((keptRow >> x) & 1U) != 0 || pixel == BackgroundColour) continue;
      pixel = BackgroundColour;
      changed = true;
    }
  }
  if (changed) {
    touched_.add(cell);
    asPrinted_.remove(cell);
  }
  return forgetRecord(cell) || changed;
}

// [SECTION] Records

bool Framebuffer::forgetRecord(int cell) {
  CellRecord& record = records_[static_cast<std::size_t>(cell)];
  if (record.kind == CellRecord::Kind::Nothing) return false;
  // The place is only marked free: erasing it from figures_ would shift the later ones and break
  // the indexes that other records hold.
  if (record.kind == CellRecord::Kind::Figure) figureCells_[record.figure] = -1;
  record = CellRecord{};
  // Touched although no pixel changed, because PresentedCells also counts a different record as a
  // change.
  touched_.add(cell);
  asPrinted_.remove(cell);
  return true;
}

// Returns false and touches nothing when the same figure is already on record. The pixel lists are
// compared in order, so the same pixels listed differently count as a new figure.
bool Framebuffer::recordFigure(int cell, char character, const std::vector<FigurePixel>& pixels) {
  CellRecord& record = records_[static_cast<std::size_t>(cell)];
  if (record.kind == CellRecord::Kind::Figure) {
    Figure& figure = figures_[record.figure];
    if (figure.character == character && figure.pixels == pixels) return false;
    figure.character = character;
    figure.pixels = pixels;
    record.character = character;
    touch(cell);
    return true;
  }
  forgetRecord(cell);
  // figureCells_ runs parallel to figures_ and holds the cell that owns each place, or -1 for a
  // free one. With none free, the search ends at the size and both lists grow together.
  const auto freePlace = std::find(figureCells_.begin(), figureCells_.end(), -1);
  const std::size_t place = static_cast<std::size_t>(freePlace - figureCells_.begin());
  if (place == figures_.size()) {
    figures_.emplace_back();
    figureCells_.push_back(-1);
  }
  figures_[place].character = character;
  figures_[place].pixels = pixels;
  figureCells_[place] = cell;
  record = CellRecord{CellRecord::Kind::Figure, character, static_cast<std::uint16_t>(place)};
  touch(cell);
  return true;
}

void Framebuffer::forgetAllRecords() {
  static_assert(
      std::is_trivially_copyable_v<CellRecord> && static_cast<int>(CellRecord::Kind::Nothing) == 0,
      "a record of nothing is all zero bytes");
  std::memset(static_cast<void*>(records_.data()), 0, records_.size() * sizeof(CellRecord));
  figures_.clear();
  figureCells_.clear();
  touched_.addAll();
  asPrinted_.clear();
}

// Goes from the top down: with `to` above `from`, each source row is read before it becomes a
// target. Figures are dropped rather than moved, because their pixels hold screen positions that
// would still point at the old rows.
void Framebuffer::moveRecordRowsUp(int from, int to, int count) {
  for (int row = 0; row < count; ++row) {
    for (int column = 1; column <= TextColumns; ++column) {
      const int source = cellIndex(from + row, column);
      const int target = cellIndex(to + row, column);
      forgetRecord(target);
      const CellRecord record = records_[static_cast<std::size_t>(source)];
      if (record.kind == CellRecord::Kind::Printed) recordPrinted(target, record.character);
    }
  }
  // The rows moved from but not written to: from 2, to 1 and count 23 leave row 24 to forget.
  for (int row = to + count; row < from + count; ++row) {
    for (int column = 1; column <= TextColumns; ++column) forgetRecord(cellIndex(row, column));
  }
}

// Figures are compared by their pixels, not by their index, since equal figures may lie at
// different places in the two framebuffers.
bool sameRecord(const Framebuffer& a, const Framebuffer& b, int cell) {
  const CellRecord& x = a.record(cell);
  const CellRecord& y = b.record(cell);
  if (x.kind != y.kind || x.character != y.character) return false;
  return x.kind != CellRecord::Kind::Figure || a.figure(x).pixels == b.figure(y).pixels;
}

const PresentedCells::PresentedFigure* PresentedCells::figureOf(int cell) const {
  for (const PresentedFigure& figure : figures_) {
    if (figure.cell == cell) return &figure;
  }
  return nullptr;
}

bool PresentedCells::same(const Framebuffer& frame, int cell) const {
  // The eight rows of the cell, a word each, then what was put there.
  const std::size_t topLeft = cellPixelOffset(cell);
  const Colour* now = frame.pixels().data() + topLeft;
  // Before anything was taken, every pixel counts as background: a zero word.
  static_assert(BackgroundColour == 0);
  const Colour* then = pixels_.empty() ? nullptr : pixels_.data() + topLeft;
  CellRow differs = 0;
  for (std::size_t y = 0; y < CellSize; ++y) {
    CellRow a = 0;
    CellRow b = 0;
    std::memcpy(&a, now + y * ScreenWidth, sizeof a);
    if (then != nullptr) std::memcpy(&b, then + y * ScreenWidth, sizeof b);
    differs |= a ^ b;
  }
  if (differs != 0) return false;
  const CellRecord& record = frame.record(cell);
  const CellRecord& kept = records_[static_cast<std::size_t>(cell)];
  if (record.kind != kept.kind || record.character != kept.character) return false;
  // figureOf finds an entry here: both kinds are Figure, and take() keeps one in figures_ for each
  // cell whose kept record is a figure.
  return record.kind != CellRecord::Kind::Figure ||
         frame.figure(record).pixels == figureOf(cell)->pixels;
}

CellSet PresentedCells::changed(const Framebuffer& frame, const CellSet& cells) const {
  CellSet changed;
  // A whole text row written again as it was (the usual case when the screen is drawn anew)
  // is found equal at once, by comparing its pixels and records in one go.
  std::array<bool, TextRows> rowSame = {};
  constexpr std::size_t BandSize = std::size_t{CellSize} * ScreenWidth;
  for (int row = 1; row <= TextRows; ++row) {
    // A row only partly in the set stays false in rowSame, which means "not known to be equal":
    // its cells are then compared one by one below.
    if (!cells.containsRow(row)) continue;
    const std::size_t band = static_cast<std::size_t>(row - 1) * BandSize;
    const auto first = static_cast<std::size_t>(cellIndex(row, 1));
    const Colour* now = frame.pixels().data() + band;
    bool same = pixels_.empty() ? std::all_of(now, now + BandSize,
                                              [](Colour c) { return c == BackgroundColour; })
                                : std::memcmp(now, pixels_.data() + band, BandSize) == 0;
    for (std::size_t cell = first; same && cell < first + TextColumns; ++cell) {
      const CellRecord& record = frame.record(static_cast<int>(cell));
      // A figure's pixels lie beside the record, so its cell is compared on its own.
      same = record.kind != CellRecord::Kind::Figure && record.kind == records_[cell].kind &&
             record.character == records_[cell].character;
    }
    rowSame[static_cast<std::size_t>(row - 1)] = same;
  }
  cells.forEach([&](int cell) {
    if (!rowSame[static_cast<std::size_t>(cell / TextColumns)] && !same(frame, cell)) {
      changed.add(cell);
    }
  });
  return changed;
}

void PresentedCells::take(const Framebuffer& frame, int cell) {
  const auto at = static_cast<std::size_t>(cell);
  const std::size_t topLeft = cellPixelOffset(cell);
  const Colour* now = frame.pixels().data() + topLeft;
  // The first take fills the copy with background, so cells not taken yet go on comparing as they
  // did while it was empty.
  if (pixels_.empty()) pixels_.assign(std::size_t{ScreenWidth} * ScreenHeight, BackgroundColour);
  Colour* then = pixels_.data() + topLeft;
  for (std::size_t y = 0; y < CellSize; ++y) {
    std::memcpy(then + y * ScreenWidth, now + y * ScreenWidth, CellSize);
  }
  const CellRecord& record = frame.record(cell);
  const bool hadFigure = records_[at].kind == CellRecord::Kind::Figure;
  // The copied figure index refers to the frame's own list, where the place may be reused, so the
  // kept pixels are looked up by cell instead.
  records_[at] = record;
  if (record.kind == CellRecord::Kind::Figure) {
    const std::vector<FigurePixel>& pixels = frame.figure(record).pixels;
    const auto kept =
        std::find_if(figures_.begin(), figures_.end(),
                     [cell](const PresentedFigure& figure) { return figure.cell == cell; });
    if (kept != figures_.end()) {
      kept->pixels = pixels;
    } else {
      figures_.push_back({cell, pixels});
    }
  } else if (hadFigure) {
    std::erase_if(figures_, [cell](const PresentedFigure& figure) { return figure.cell == cell; });
  }
}

// Covers pixels and records; the touched, written and as-printed sets do not count.
bool operator==(const Framebuffer& a, const Framebuffer& b) {
  if (a.pixels_ != b.pixels_) return false;
  for (int cell = 0; cell < CellCount; ++cell) {
    if (!sameRecord(a, b, cell)) return false;
  }
  return true;
}

}  // namespace syllogrid
