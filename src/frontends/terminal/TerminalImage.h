// The diagram's area (rows 1–12 of the grid: the circles, the frame and the title block) as
// a real image, for a terminal that draws pixels: in sixel, scaled to the terminal's own cell
// size, or by the kitty graphics protocol, which the terminal scales to the cells. The rows
// below stay text, and the cells under the image are left blank by the painter.
//
// The image painter keeps the pixels it last drew and draws again only when one of them
// changed, or when told that the terminal lost the image (a redraw of everything).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "frontends/terminal/TerminalGraphics.h"
#include "screen/Framebuffer.h"

namespace syllogrid {

constexpr int ImageRows = 12;
constexpr int ImageHeight = ImageRows * CellSize;

// The area's pixels, row by row, as the framebuffer has them (its first ImageHeight rows).
using ImagePixels = std::span<const Colour, ScreenWidth * ImageHeight>;
ImagePixels imagePixelsOf(const Framebuffer& frame);

// The area as sixel graphics of width × height pixels (each of the tutor's pixels repeated
// as its place falls), in the palette's colours: DCS … ST, drawn at the cursor.
std::string sixelImage(ImagePixels pixels, int width, int height);
// The area in the kitty protocol as image 1, compressed and placed over 80 × 12 cells at the
// cursor, which stays where it is; the image 1 shown before is deleted first. No answer is
// asked for.
std::string kittyImage(ImagePixels pixels);
// Deletes image 1 and its placements.
std::string kittyDelete();

class ImagePainter {
 public:
  explicit ImagePainter(GraphicsMode mode) : mode_(mode) {}

  GraphicsMode mode() const { return mode_; }
  // Cells, as the terminal has them in pixels, for sixel's scaling.
  void setCellSize(int width, int height);
  // The terminal no longer shows the image: the next paint draws it.
  void invalidate() { drawn_ = false; }
  // The bytes that bring the image up to date with `frame`, the grid's top left cell at the
  // terminal's row `top` and column `left` (1-based): nothing when no pixel of the area
  // changed since the last paint (only the cells the frame wrote are looked at).
  std::string paint(const Framebuffer& frame, int top, int left);
  // The bytes that draw the image last painted again, at the same place or another (after a
  // resize, or a resume); nothing before the first paint.
  std::string redraw(int top, int left);

 private:
  bool changedSinceDrawn(const Framebuffer& frame) const;
  std::string draw(int top, int left);

  GraphicsMode mode_;
  int cellWidth_ = 10;
  int cellHeight_ = 20;
  bool drawn_ = false;
  bool havePixels_ = false;
  // The area's pixels as last drawn.
  std::vector<Colour> pixels_ = std::vector<Colour>(ScreenWidth * ImageHeight, BackgroundColour);
};

}  // namespace syllogrid
