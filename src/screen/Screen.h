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
  Colour readPixel(Point point) const { return frame_.at(point); }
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

  // [SECTION] Presenting
  const Framebuffer& frame() const { return frame_; }
  // Whether the frame differs from the one last presented. A pixel painted and then painted
  // back (as the straddle mark does) is no change, and neither is a record written again as
  // it was. The cells to look at are those of frame().touched().
  bool changedSincePresent();
  void markPresented();

 private:
  void setPixel(int x, int y, Colour colour);
  // Pixels x = left to x = right of row y, clipped to the screen.
  void setSpan(int left, int right, int y, Colour colour);
  void drawLine(Point from, Point to);
  void endLine();
  void printCharacter(char c);
  void scrollUp();

  Framebuffer frame_;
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
