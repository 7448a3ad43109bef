// The graphics operations: circle pixels with the vertical scaling, boxes, the 4-way fill and
// the pen language.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "PixelSet.h"
#include "screen/Screen.h"

namespace syllogrid {
namespace {

using testing::PixelSet;
using testing::pixelsOfColour;

// The bounds start inverted, left beyond right and top beyond bottom, so the first pixel taken in
// sets all four. An empty set leaves them that way, which no expected extent in these tests can
// match.
struct Extent {
  int left = ScreenWidth;
  int right = -1;
  int top = ScreenHeight;
  int bottom = -1;
};

// Grows the bounds one pixel at a time. Both ends are inclusive, so a single pixel at x 300 gives
// left and right of 300.
Extent extentOf(const PixelSet& pixels) {
  Extent extent;
  for (const auto& [x, y] : pixels) {
    extent.left = std::min(extent.left, x);
    extent.right = std::max(extent.right, x);
    extent.top = std::min(extent.top, y);
    extent.bottom = std::max(extent.bottom, y);
  }
  return extent;
}

// The scaled radius is rounded to the nearest whole pixel: 50 · 107 / 256 is 20.9, giving 21, and
// 9 gives 3.8, so 4. Radius 1 gives 0.4 and flattens to a horizontal line, and radius 0 is the
// centre pixel alone.
TEST(CircleTest, VerticalRadiusIsScaledTo107Over256) {
  struct Case {
    int radius;
    int verticalRadius;
  };
  const Case cases[] = {{50, 21}, {9, 4}, {1, 0}, {0, 0}};
  for (const Case& c : cases) {
    Screen screen;
    screen.clearScreen();
    screen.setPoint({300, 100});
    screen.drawCircle(c.radius, 1);
    const Extent extent = extentOf(pixelsOfColour(screen, 1));
    EXPECT_EQ(extent.left, 300 - c.radius) << "radius " << c.radius;
    EXPECT_EQ(extent.right, 300 + c.radius) << "radius " << c.radius;
    EXPECT_EQ(extent.top, 100 - c.verticalRadius) << "radius " << c.radius;
    EXPECT_EQ(extent.bottom, 100 + c.verticalRadius) << "radius " << c.radius;
  }
}

// Each pixel is mirrored through the centre (230, 50): 460 is twice 230 and 100 is twice 50, so
// (180, 50) must pair with (280, 50).
TEST(CircleTest, OutlineIsSymmetricAndTakesTheCentreFromTheCurrentPoint) {
  Screen screen;
  screen.clearScreen();
  screen.setPoint({230, 50});
  screen.drawCircle(50, 1);
  const PixelSet pixels = pixelsOfColour(screen, 1);
  for (const auto& [x, y] : pixels) {
    EXPECT_TRUE(pixels.count({460 - x, y})) << x << "," << y;
    EXPECT_TRUE(pixels.count({x, 100 - y})) << x << "," << y;
  }
  // The widest rows lie on the centre line; the scaled offsets round to the nearest pixel.
  EXPECT_TRUE(pixels.count({180, 50}));
  EXPECT_TRUE(pixels.count({280, 50}));
  // The top and bottom lie 21 pixels from the centre row, the scaled height of radius 50: 50 - 21
  // = 29 and 50 + 21 = 71.
  EXPECT_TRUE(pixels.count({230, 29}));
  EXPECT_TRUE(pixels.count({230, 71}));
  // Drawing a circle leaves the current point at the centre, but the colour passed in becomes the
  // drawing colour.
  EXPECT_EQ(screen.point(), (Point{230, 50}));
  EXPECT_EQ(screen.drawingColour(), 1);
}

TEST(BoxTest, OutlineIncludesCornersAndLeavesTheInsideAlone) {
  Screen screen;
  screen.clearScreen();
  screen.drawBox({10, 20}, {13, 22}, 1);
  // Both corners are inclusive, so the box is 4 pixels wide and 3 high. Its outline has 10 pixels,
  // and (11, 21) and (12, 21) inside stay unlit.
  const PixelSet expected = {{10, 20}, {11, 20}, {12, 20}, {13, 20}, {10, 21},
                             {13, 21}, {10, 22}, {11, 22}, {12, 22}, {13, 22}};
  EXPECT_EQ(pixelsOfColour(screen, 1), expected);
}

TEST(FillTest, StaysInsideADiagonalBorderThatAnEightWayFillWouldCross) {
  // A diamond drawn with diagonal steps only: its border pixels touch by corners, so a fill
  // that also stepped diagonally would leak out between them.
  Screen screen;
  screen.clearScreen();
  screen.setPoint({100, 80});
  screen.plot(1);
  // Each letter runs 20 diagonal steps: from (100, 80) to (120, 100), (100, 120), (80, 100) and
  // back to the start.
  screen.runPen("F20 G20 H20 E20");
  // The border is counted before the fill because both use colour 1 and can't be told apart
  // afterwards.
  const std::size_t borderSize = pixelsOfColour(screen, 1).size();
  screen.setPoint({100, 100});
  screen.fill(1, 1);
  const PixelSet filled = pixelsOfColour(screen, 1);
  const Extent extent = extentOf(filled);
  EXPECT_EQ(extent.left, 80);
  EXPECT_EQ(extent.right, 120);
  EXPECT_EQ(extent.top, 80);
  EXPECT_EQ(extent.bottom, 120);
  // The inside of a diamond of half-diagonal 20 holds 1 + 4·(1 + 2 + … + 19) pixels.
  EXPECT_EQ(filled.size(), borderSize + 1 + 4 * (19 * 20 / 2));
  // The corner of the screen would be painted too if the fill had leaked out of the diamond.
  EXPECT_EQ(screen.readPixel({0, 0}), 0);
}

// No pixel has the border colour here, so only the edges of the screen stop the fill. This is the
// largest region a fill can meet.
TEST(FillTest, FillsTheWholeScreenWithoutRecursion) {
  Screen screen;
  screen.clearScreen();
  screen.setPoint({320, 100});
  screen.fill(1, 1);
  EXPECT_EQ(pixelsOfColour(screen, 0).size(), 0U);
}

// The start pixel itself is of the border colour, so the fill must stop there and not spread to
// the background around it.
TEST(FillTest, StartOnTheBorderColourFillsNothing) {
  Screen screen;
  screen.clearScreen();
  screen.setPoint({50, 50});
  screen.plot(1);
  screen.fill(1, 1);
  EXPECT_EQ(pixelsOfColour(screen, 1), (PixelSet{{50, 50}}));
}

TEST(FillTest, UsesAnotherFillColourThanTheBorder) {
  Screen screen;
  screen.clearScreen();
  screen.drawBox({10, 10}, {20, 20}, 1);
  screen.setPoint({15, 15});
  screen.fill(4, 1);
  // The border runs along 10 and 20, which leaves 11 to 19 inside, nine pixels each way. A count
  // above 81 would mean that the border was repainted or crossed.
  EXPECT_EQ(pixelsOfColour(screen, 4).size(), 9U * 9U);
  EXPECT_EQ(screen.readPixel({5, 5}), 0);
}

// The pixels a 4-way fill from `start` reaches on `frame`: every pixel joined to it through
// pixels not of the border's colour, worked out one pixel at a time.
std::vector<bool> reachedByFill(const Framebuffer& frame, Point start, Colour border) {
  std::vector<bool> reached(static_cast<std::size_t>(ScreenWidth) * ScreenHeight, false);
  auto at = [](Point p) { return static_cast<std::size_t>(p.y) * ScreenWidth + p.x; };
  if (frame.at(start) == border) return reached;
  std::vector<Point> pending = {start};
  // Pixels are marked when they are queued, not when they are taken off, so each enters the list
  // at most once and the loop ends.
  reached[at(start)] = true;
  while (!pending.empty()) {
    const Point p = pending.back();
    pending.pop_back();
    for (const Point next :
         {Point{p.x - 1, p.y}, Point{p.x + 1, p.y}, Point{p.x, p.y - 1}, Point{p.x, p.y + 1}}) {
      // The bounds check has to come first: for x = -1 the index would name a pixel of the row
      // above, or fall before the start of the vector.
      if (!Framebuffer::contains(next.x, next.y) || reached[at(next)] || frame.at(next) == border) {
        continue;
      }
      reached[at(next)] = true;
      pending.push_back(next);
    }
  }
  return reached;
}

TEST(FillTest, ReachesExactlyTheRegionOnScatteredBorders) {
  // Screens strewn with border pixels, the fill's own colour and others, so that runs begin
  // and end at every place within the fill's eight-pixel steps and at the screen's edges.
  struct Case {
    unsigned seed;
    int borderPerMille;
    Colour fillColour;
    Colour border;
  };
  // Cases 2 and 4 fill with the border's own colour. Case 5 fills with the background colour, so a
  // fill that stopped at pixels already in its colour would fail to reach the scattered pixels of
  // colour 7.
  for (const Case& c : {Case{1, 300, 4, 1}, Case{2, 450, 1, 1}, Case{3, 150, 4, 1},
                        Case{4, 550, 2, 2}, Case{5, 50, 0, 3}}) {
    Screen screen;
    screen.clearScreen();
    std::mt19937 random(c.seed);
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) {
        const int roll = static_cast<int>(random() % 1000);
        // The thresholds stack up. With 300 per mille, rolls 0 to 299 give the border, 300 to 349
        // the fill colour, 350 to 379 colour 7 and the rest background.
        const Colour colour = roll < c.borderPerMille        ? c.border
                              : roll < c.borderPerMille + 50 ? c.fillColour
                              : roll < c.borderPerMille + 80 ? Colour{7}
                                                             : BackgroundColour;
        screen.setPoint({x, y});
        screen.plot(colour);
      }
    }
    // Two opposite corners, the middle, and x 63, the last of the eight pixels from 56 to 63. A
    // start that happens to fall on a border pixel must leave the screen unchanged.
    for (const Point start : {Point{0, 0}, Point{639, 199}, Point{320, 100}, Point{63, 1}}) {
      // Each start fills its own copy, so the scattered screen stays intact for the next start and
      // for the reference search.
      Screen filled = screen;
      filled.setPoint(start);
      filled.fill(c.fillColour, c.border);
      const std::vector<bool> reached = reachedByFill(screen.frame(), start, c.border);
      // Mismatches are counted so that a broken fill reports one failure for each start, not one
      // for each pixel.
      int wrong = 0;
      for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
          const Colour expected = reached[static_cast<std::size_t>(y) * ScreenWidth + x]
                                      ? c.fillColour
                                      : screen.readPixel({x, y});
          if (filled.readPixel({x, y}) != expected) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0) << "seed " << c.seed << " from " << start.x << "," << start.y;
    }
  }
}

TEST(PenTest, CountsDefaultToOneAndPointAndColourCarryOver) {
  Screen screen;
  screen.clearScreen();
  screen.setPoint({10, 10});
  screen.runPen("C4 R");
  screen.runPen("D2");
  // R without a count moves one pixel and also paints the pixel it starts from. The second string
  // names no colour, so D2 goes on from (11, 10) in colour 4.
  EXPECT_EQ(pixelsOfColour(screen, 4), (PixelSet{{10, 10}, {11, 10}, {11, 11}, {11, 12}}));
  EXPECT_EQ(screen.point(), (Point{11, 12}));
}

TEST(PenTest, MalformedStringsAreNamed) {
  struct Case {
    const char* commands;
    bool wellFormed;
  };
  // Blanks may stand between a letter and its count. B is accepted before a move but not alone or
  // before C, lower case is rejected, and C16 and R99999 fail on the size of their numbers.
  const Case cases[] = {
      {"", true},        {"   ", true},  {"C7 H1R1L1F1", true}, {"BR1BD1", true},
      {"R10 U 3", true}, {"X1", false},  {"B", false},          {"BC1", false},
      {"r1", false},     {"C16", false}, {"R99999", false},     {"R1;", false},
  };
  for (const Case& c : cases) {
    // penStringError returns no value for a well-formed string, hence the negation.
    EXPECT_EQ(!penStringError(c.commands).has_value(), c.wellFormed) << '"' << c.commands << '"';
  }
}

}  // namespace
}  // namespace syllogrid
