// The graphics screen and the text grid laid over it.
//
// Graphics: a current point and drawing colour, circles with the screen's vertical scaling,
// boxes, a 4-way flood fill, pixel reads and plots, and pen strings. Text: an 80×25 grid of
// 8×8 cells with a hidden cursor, printing with the wrap-before rule, scrolling of rows 1–24,
// and the integer and "###" number formats. Everything draws into our own framebuffer, by
// whole rows where it can; printing records the character in its cell, and a figure drawn
// between startFigure and finishFigure is recorded as standing for a character. The screen
// knows which cells were written since the last present, so that a front end presents only
// new frames and looks only at the cells that may have changed.
//
// Clearing the screen leaves each cell as it is until it is drawn over or the frame is looked
// at, and a cell that drawing gives back what it showed counts as unchanged. A picture that is
// drawn again over itself (clearForPicture) reaches only the cells written since it was last
// finished. So the main screen drawn anew leaves touched only the cells that really changed,
// and costs little more than they do.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/Framebuffer.h"

namespace syllogrid {

enum class EndLine { No, Yes };

// Vertical offsets of a circle are scaled by 107/256 to the nearest whole pixel.
constexpr int scaleVertical(int offset) {
  return (107 * offset + 128) / 256;
}

class Screen {
 public:
  // [SECTION] Graphics
  void setPoint(Point point) { point_ = point; }
  Point point() const { return point_; }
  Colour drawingColour() const { return colour_; }
  void setDrawingColour(Colour colour) { colour_ = colour; }
  void drawCircle(int radius, Colour colour);
  void drawBox(Point corner1, Point corner2, Colour colour);
  void fill(Colour fillColour, Colour borderColour);
  Colour readPixel(Point point) const;
  void plot(Colour colour = ForegroundColour);
  void runPen(std::string_view commands);
  // Every pixel drawn from startFigure to finishFigure belongs to one figure, which stands for
  // `character` in the cell that holds `centre` while all of those pixels stay as drawn.
  void startFigure();
  void finishFigure(char character, Point centre);

  // [SECTION] Text
  void moveCursor(int row, int column);
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  void printText(std::string_view text, EndLine endLine);
  void printInteger(int value, EndLine endLine);
  void printNumber3(double value);
  void clearScreen();
  // Clears the screen for a picture that `key` names exactly: the same key, the same calls to
  // draw it, which never read the screen, finished by finishPicture. When the screen still
  // shows the picture last finished and it has this key, drawing reaches only the cells
  // written since it was finished; every other cell shows the picture already.
  void clearForPicture(std::string_view key);
  void finishPicture();

  // [SECTION] Presenting
  // The frame as drawn, with any clearing left to do done first.
  const Framebuffer& frame() const {
    finishClearing();
    return frame_;
  }
  // Whether the frame differs from the one last presented. A pixel painted and then painted
  // back (as the straddle mark does) is no change, and neither is a record written again as
  // it was. The cells to look at are those of frame().touched().
  bool changedSincePresent();
  void markPresented();
  // Forgets which cells were written, for a front end that compares what it shows for
  // itself: the screen then keeps no copy of what was presented.
  void forgetTouched() {
    finishClearing();
    frame_.forgetTouched();
  }

 private:
  void setPixel(int x, int y, Colour colour);
  // Pixels x = left to x = right of row y, clipped to the screen.
  void setSpan(int left, int right, int y, Colour colour);
  void drawLine(Point from, Point to);
  void endLine();
  void printCharacter(char c);
  void scrollUp();
  // Whether drawing reaches the cell: not while a picture is drawn again over itself and the
  // cell shows it already.
  bool drawnIn(int cell) const { return !redrawing_ || clearing_.contains(cell); }
  // Whether a cell left to draw lies in the pixels from (left, top) to (right, bottom).
  bool reachesCellToDraw(int left, int top, int right, int bottom) const;
  // Notes that pixels of a cell left to clear are drawn over: those of its pixel row `y` (0–7
  // within the cell) given by the bits of `pixels` (bit x for the cell's column x).
  void drawOver(int cell, int y, unsigned pixels);
  // Clears the cells left to clear: the pixels no drawing reached, and their records.
  void finishClearing() const;

  // The frame and the clearing left to do, which finishes when the frame is first looked at:
  // readers see one frame, the one drawn.
  mutable Framebuffer frame_;
  // The cells a clear left as they were, each still showing what it showed before, until it
  // is drawn over or the clearing finishes.
  mutable CellSet clearing_;
  // Of those, the cells drawn over, with the pixels drawn: bit 8·y + x for the cell's pixel
  // (x, y). The pixels not drawn are cleared when the clearing finishes.
  mutable CellSet drawnOver_;
  mutable std::vector<std::uint64_t> drawnPixels_;
  // The cells written before the last picture was finished: with those written since
  // (frame_.written()), all the cells that may show anything.
  CellSet writtenBefore_;
  // The key of the picture being drawn or last finished, whether the screen shows that
  // picture apart from the cells written since, and whether it is being drawn over itself.
  std::string pictureKey_;
  bool pictureShown_ = false;
  bool redrawing_ = false;
  PresentedCells presented_;
  // The figure being drawn: whether one is, and the pixels it drew so far.
  bool drawingFigure_ = false;
  std::vector<FigurePixel> figurePixels_;
  Point point_ = {ScreenWidth / 2, ScreenHeight / 2};
  Colour colour_ = ForegroundColour;
  int row_ = 1;
  int column_ = 1;
};

// A text of `count` blanks.
std::string blanks(int count);

// The width of a blank line: 78 blanks erase columns 1 to 78 of a row and keep 79 and 80.
constexpr int BlankLineWidth = 78;

// The "###" format: the nearest whole number, halves away from zero, right-aligned in three
// positions; a number too wide shows whole after a "%".
std::string formatNumber3(double value);

// The integer format: a blank or "-", the digits, one blank.
std::string formatInteger(int value);

// Why a pen string is malformed, or nothing when it is well formed.
std::optional<std::string> penStringError(std::string_view commands);

}  // namespace syllogrid
