// The diagram's area (rows 1–12 of the grid: the circles, the frame and the title block) as
// a real image, for a terminal that draws pixels: in sixel, scaled to the terminal's own cell
// size, or by the kitty graphics protocol, which the terminal scales to the cells. The rows
// below stay text, and the cells under the image are left blank by the painter.
//
// The image is painted in the colours the text rows below it show the tutor's ink and paper
// in, where the terminal said what they are, so that the two parts of the screen look alike;
// otherwise in the tutor's own palette.
//
// The image painter keeps the pixels it last drew and draws again only when one of them
// changed, or when told that the terminal lost the image (a redraw of everything).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "frontends/terminal/TerminalGraphics.h"
#include "screen/Framebuffer.h"
#include "screen/Palette.h"

namespace syllogrid {

constexpr int ImageRows = 12;
constexpr int ImageHeight = ImageRows * CellSize;

// The area's pixels, row by row, as the framebuffer has them (its first ImageHeight rows).
using ImagePixels = std::span<const Colour, ScreenWidth * ImageHeight>;
ImagePixels imagePixelsOf(const Framebuffer& frame);

// The light the image shows the ink (colour 1) and the paper (colour 0, and colour 7, which
// looks the same) in; every other colour is the palette's.
struct ImageColours {
  Rgb ink = Palette[ForegroundColour];
  Rgb paper = Palette[BackgroundColour];
};

// The colours for the terminal's answers: each of the ink and the paper as the terminal said
// its text rows show it, the palette's where it did not say, and the palette's for both where
// the two would look the same.
ImageColours imageColoursFor(const GraphicsAnswers& answers);

// The area as sixel graphics of width × height pixels (each of the tutor's pixels repeated
// as its place falls): DCS … ST, drawn at the cursor.
std::string sixelImage(ImagePixels pixels, int width, int height, const ImageColours& colours = {});
// The area in the kitty protocol as image 1, compressed and placed over 80 × 12 cells at the
// cursor, which stays where it is; the image 1 shown before is deleted first. No answer is
// asked for.
std::string kittyImage(ImagePixels pixels, const ImageColours& colours = {});
// Deletes image 1 and its placements.
std::string kittyDelete();

class ImagePainter {
 public:
  explicit ImagePainter(GraphicsMode mode, ImageColours colours = {})
      : mode_(mode), colours_(colours) {}

  GraphicsMode mode() const { return mode_; }
  // Cells, as the terminal has them in pixels, for sixel's scaling.
  void setCellSize(int width, int height);
  // Takes what `frame` shows in the area, from the cells it wrote (all of them the first
  // time), whether or not the image can be drawn now.
  void update(const Framebuffer& frame);
  // The terminal no longer shows the image: the next paint draws it.
  void invalidate() { drawn_ = false; }
  // The bytes that draw the image, the grid's top left cell at the terminal's row `top` and
  // column `left` (1-based): nothing when the terminal shows it already, none of its pixels
  // having changed since, and nothing before the first update.
  std::string paint(int top, int left);

 private:
  GraphicsMode mode_;
  ImageColours colours_;
  int cellWidth_ = 10;
  int cellHeight_ = 20;
  bool known_ = false;    // pixels_ holds the area of the frames updated
  bool changed_ = false;  // since it was last drawn
  bool drawn_ = false;    // the terminal shows the image
  // The area's pixels, once there is an image to draw.
  std::vector<Colour> pixels_;
};

}  // namespace syllogrid
