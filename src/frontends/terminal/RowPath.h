// The fewest bytes that bring one row of the terminal from what it shows to what it is to
// show, found in three steps: the row's tables (where the changes and the runs of blanks
// are), the cheapest path through the row (a pass over its columns that keeps the cheapest
// way to reach each), and the emission of that path as characters and control sequences.
//
// At each column, with the cursor there, a path may write the cell (also an unchanged one,
// to bridge a short gap), move forward to the next changed cell, erase a run of cells that
// are to be blank and move on, or erase to the end of the line. A reversed cell is written
// in reverse video and any other in normal video, switched on and off as the path goes; an
// erase needs normal video, since it fills with the background colour. Which rows to look
// at, and where the grid lies in the terminal, is the painter's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "frontends/terminal/EscapeSequences.h"
#include "screen/Framebuffer.h"

namespace syllogrid {

// A row of the grid, one picture (CellPictures.h) for each column.
using RowCells = std::span<const char32_t, TextColumns>;

// Where a row of the grid lies in the terminal, which is what moving the cursor costs.
struct RowPlace {
  // The terminal's row (1-based) and the number of its columns left of the grid.
  int terminalRow = 1;
  int left = 0;
  // Whether "erase to the end of the line" stops at the grid's right edge.
  bool lineErasable = false;

  // The cursor to the grid's column `column` (0-based) of this row, and its length.
  std::string cursorTo(int column) const { return cursorPosition(terminalRow, left + column + 1); }
  std::size_t cursorToLength(int column) const {
    return cursorPositionLength(terminalRow, left + column + 1);
  }
};

// [SECTION] The row's tables

// The first column (0-based) whose cell is to change, or nothing for a row that stays as it is.
std::optional<int> firstChangedColumn(RowCells target, RowCells shown);

// Where the changes and the runs of blanks of a row lie, for the columns from its first
// changed one on; the columns before it are never looked at, so they are left unset.
struct RowTables {
  RowTables(RowCells target, RowCells shown, int first);

  int first;
  int lastChanged;
  // The first changed column at or after each column.
  std::array<int, TextColumns + 1> nextChanged;
  // For a run of blanks to be from each column: the column after its last changed cell, or
  // the column itself when there is none to erase.
  std::array<int, TextColumns + 1> blankRunEnd;
  // Whether every cell from each column to the row's end is to be blank.
  std::array<bool, TextColumns + 1> blankToEnd;
  // Whether a cell from the first changed one on is to be reversed.
  bool anyReversed = false;
};

// [SECTION] The cheapest path

enum class RowStep : std::uint8_t { Move, Write, Erase, EraseLine, Stop };

// One step of a path: from column `from` (-1: where the cursor stood when the row began) to
// column `to` (TextColumns + 1: the row done, the cursor wherever it is), in reverse video or
// not.
struct RowMove {
  RowStep step = RowStep::Stop;
  int from = 0;
  int to = 0;
  int erased = 0;  // for Erase: how many cells
  bool reversed = false;
};

// The steps of a path, in order; only the first `length` are set.
struct RowPath {
  std::array<RowMove, TextColumns + 2> moves;
  std::size_t length = 0;
};

// Where the cursor stands when a row begins: its 0-based column of the grid, or -1 when that
// is not known, and whether reverse video is on.
struct RowStart {
  int cursorColumn = -1;
  bool reversed = false;
};

// The cheapest path this pass finds for a row with changes.
RowPath cheapestRowPath(const RowTables& tables, RowCells target, const RowPlace& place,
                        RowStart start);

// [SECTION] Emission

// Appends the bytes of the path to `out`, from `start`; returns whether reverse video is on
// at the end.
bool appendRowPath(std::string& out, const RowPath& path, RowCells target, const RowPlace& place,
                   RowStart start);

}  // namespace syllogrid
