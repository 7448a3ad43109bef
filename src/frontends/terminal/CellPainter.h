// The tutor's 640×200 screen drawn in a terminal, one terminal cell for each 8×8 cell of
// its text grid, from the cells' pictures (CellPictures.h).
//
// The painter keeps what the terminal shows and writes only the cells that changed, by the
// fewest bytes it finds for each changed row (RowPath.h); after a resize or when told that
// the terminal's contents are lost, it draws the whole picture, centred. It returns bytes
// and leaves writing them, and everything else about the terminal, to the front end.
#pragma once

#include <string>

#include "frontends/terminal/CellPictures.h"
#include "frontends/terminal/TerminalStyle.h"

namespace syllogrid {

struct RowPlace;

// The line shown instead of the picture while the terminal is too small.
std::string tooSmallNotice(int columns, int rows);

class CellPainter {
 public:
  explicit CellPainter(ColourMode mode) : colours_(colourSequence(mode)) {}

  // Tells the painter the terminal's size. The next paint redraws everything.
  void resize(int columns, int rows);
  // Whether the 80×25 picture fits.
  bool fits() const { return columns_ >= TextColumns && rows_ >= TextRows; }
  // Forgets what the terminal shows, so that the next paint redraws everything.
  void invalidate() { shownValid_ = false; }
  // Whether the terminal shows a picture of the painter's, so that the next paint changes
  // only what changed (not after a resize or invalidate).
  bool showing() const { return shownValid_; }
  // The terminal's row and column (1-based) of the grid's top left cell.
  int top() const { return (rows_ - TextRows) / 2 + 1; }
  int left() const { return (columns_ - TextColumns) / 2 + 1; }

  // The bytes that make the terminal show `pictures`: after a resize or invalidate the whole
  // picture, centred, else only the cells that changed. Nothing when nothing changed. Must
  // not be called while the picture does not fit. A whole picture that fills the terminal is
  // the colours, the screen cleared in them, and the cells that are not blank; in a larger
  // terminal the margins keep the terminal's own colours.
  std::string paint(const CellPictures& pictures);

  // The bytes that clear the terminal and show the too-small notice.
  std::string paintTooSmall();

 private:
  // Where row 1–25 of the grid lies in the terminal.
  RowPlace placeOf(int row) const;
  std::string fullRedraw(const CellPictures& pictures);
  // Writes the cells of a row (1-based) that differ from what the terminal shows.
  // `cursorColumn` is the 0-based column of the grid where the cursor stands, if known.
  void appendRowChanges(std::string& out, const CellPictures& pictures, int row, int cursorColumn);

  std::string colours_;
  int columns_ = TextColumns;
  int rows_ = TextRows;
  CellPictures shown_ = {};
  bool shownValid_ = false;
  // Whether the terminal is in reverse video, as the last bytes left it.
  bool reversed_ = false;
};

}  // namespace syllogrid
