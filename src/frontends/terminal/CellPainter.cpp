// The painter's full and partial redraws.
#include "frontends/terminal/CellPainter.h"

#include "frontends/terminal/EscapeSequences.h"
#include "frontends/terminal/RowPath.h"

namespace syllogrid {

// The needed size is spelled out in the text, apart from the TextColumns and TextRows that fits()
// tests, so a change to the grid has to be made here too.
std::string tooSmallNotice(int columns, int rows) {
  return "Syllogrid needs an 80x25 terminal; this one is " + std::to_string(columns) + "x" +
         std::to_string(rows) + ". Ctrl+C quits.";
}

void CellPainter::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  shownValid_ = false;
}

// Centres the grid with whole division, so an odd spare row or column falls below or to the right.
// In a terminal of 101x30, top is 2 and left is 10, which puts row 1 on the terminal's third row.
// The last field tells whether the grid's right edge is also the terminal's.
RowPlace CellPainter::placeOf(int row) const {
  const int top = (rows_ - TextRows) / 2;
  const int left = (columns_ - TextColumns) / 2;
  return RowPlace{top + row, left, left + TextColumns == columns_};
}

std::string CellPainter::fullRedraw(const CellPictures& pictures) {
  std::string out;
  // Matches the cleared screen, so that appendRowChanges finds blank cells unchanged and skips
  // them.
  shown_.fill(U' ');
  const bool fillsTerminal = columns_ == TextColumns && rows_ == TextRows;
  if (fillsTerminal) {
    // The screen is cleared in the tutor's colours, so only the cells that are not blank are
    // left to write.
    out = colours_;
    out += ClearScreen;
    reversed_ = false;
    for (int row = 1; row <= TextRows; ++row) appendRowChanges(out, pictures, row, -1);
  } else {
    // The margins keep the terminal's own colours; each row of the grid is erased in the
    // tutor's.
    out = ResetAttributes;
    // Cleared before the colours are set, since a clear may fill with the current background.
    out += ClearScreen;
    out += colours_;
    reversed_ = false;
    for (int row = 1; row <= TextRows; ++row) {
      out += placeOf(row).cursorTo(0);
      // The row before may have ended in reverse video, which must not carry over into the
      // erasing.
      if (reversed_) out += NormalVideo;
      reversed_ = false;
      out += eraseCharacters(TextColumns);
      // Erasing characters leaves the cursor where it was, so it still stands at column 0.
      appendRowChanges(out, pictures, row, 0);
    }
  }
  shown_ = pictures;
  shownValid_ = true;
  return out;
}

void CellPainter::appendRowChanges(std::string& out, const CellPictures& pictures, int row,
                                   int cursorColumn) {
  const auto base = static_cast<std::size_t>((row - 1) * TextColumns);
  const RowCells target(pictures.data() + base, TextColumns);
  const RowCells shown(shown_.data() + base, TextColumns);
  const std::optional<int> first = firstChangedColumn(target, shown);
  // An unchanged row adds no bytes and leaves reversed_ as the row before set it.
  if (!first) return;
  const RowTables tables(target, shown, *first);
  const RowPlace place = placeOf(row);
  const RowStart start = {cursorColumn, reversed_};
  reversed_ =
      appendRowPath(out, cheapestRowPath(tables, target, place, start), target, place, start);
}

std::string CellPainter::paint(const CellPictures& pictures) {
  if (!shownValid_) return fullRedraw(pictures);
  std::string out;
  for (int row = 1; row <= TextRows; ++row) appendRowChanges(out, pictures, row, -1);
  // Replaced only after the last row, because each row is compared with the old picture.
  shown_ = pictures;
  return out;
}

std::string CellPainter::paintTooSmall() {
  shownValid_ = false;
  reversed_ = false;
  std::string out(ResetAttributes);
  out += ClearScreen;
  out += cursorPosition(1, 1);
  return out + tooSmallNotice(columns_, rows_);
}

}  // namespace syllogrid
