// Where the picture goes for a range of window sizes, and the window's start-up size.
#include <gtest/gtest.h>

#include <string>

#include "frontends/window/PictureLayout.h"
#include "screen/Framebuffer.h"

namespace syllogrid {
namespace {

TEST(PictureLayout, WholePixelStepsWhereTheyFitElseLargestFourByThree) {
  struct Case {
    int width;
    int height;
    PictureRect expected;
  };
  const Case cases[] = {
      {1280, 1000, {0, 0, 1280, 1000}},      // the default size: 2 × 5 per pixel
      {1600, 1200, {160, 100, 1280, 1000}},  // larger, but not by a whole step
      {1280, 1200, {0, 100, 1280, 1000}},
      {1920, 1400, {0, 0, 1920, 1400}},     // 3 × 7
      {1920, 1080, {320, 40, 1280, 1000}},  // a full-HD screen in full screen
      {2560, 2000, {0, 0, 2560, 2000}},     // the default window on a display at twice the density
      {2560, 1440, {320, 20, 1920, 1400}},
      {3840, 2160, {640, 80, 2560, 2000}},  // 5 × 12 is 2400 tall, too tall; 4 × 10 fits
      {1279, 1000, {0, 20, 1279, 959}},     // one pixel short: the exact 4:3 that fits
      {800, 600, {0, 0, 800, 600}},
      {1000, 600, {100, 0, 800, 600}},
      {700, 525, {0, 0, 700, 525}},
      {900, 500, {117, 0, 666, 500}},  // 1 × 2 would squash the circles
      {640, 480, {0, 0, 640, 480}},    // the smallest picture, every pixel still whole
      // Less than the smallest picture: it keeps its size and the window shows its top left.
      {639, 480, {0, 0, 640, 480}},
      {800, 400, {80, 0, 640, 480}},
      {640, 400, {0, 0, 640, 480}},
      {320, 240, {0, 0, 640, 480}},
      {1, 1, {0, 0, 640, 480}},
      {0, 0, {0, 0, 0, 0}},
      {-5, 100, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pictureRect(c.width, c.height), c.expected) << c.width << " × " << c.height;
  }
}

// Whatever the size, no screen pixel is left without a window pixel in either direction (so
// no letter loses a column), the picture stays within 5% of 4:3, and it fits a window of at
// least the smallest size.
TEST(PictureLayout, EveryPixelKeepsAWindowPixelAndTheAspectHoldsAtEverySize) {
  for (int width = 1; width <= 2700; width += 7) {
    for (int height = 1; height <= 2200; height += 5) {
      const PictureRect place = pictureRect(width, height);
      const std::string size = std::to_string(width) + " × " + std::to_string(height);
      ASSERT_GE(place.width, ScreenWidth) << size;
      ASSERT_GE(place.height, ScreenHeight) << size;
      ASSERT_NEAR(place.width * 3.0 / (place.height * 4.0), 1.0, 0.05) << size;
      if (width >= MinimumWindowSize.width && height >= MinimumWindowSize.height) {
        ASSERT_TRUE(place.x >= 0 && place.y >= 0 && place.x + place.width <= width &&
                    place.y + place.height <= height)
            << size;
      } else {
        ASSERT_EQ(place.width, MinimumWindowSize.width) << size;
      }
    }
  }
}

TEST(PictureLayout, StartSizeIsTheDefaultWhenTheDesktopHoldsIt) {
  struct Case {
    int usableWidth;
    int usableHeight;
    WindowSize expected;
  };
  const Case cases[] = {
      {1920, 1050, {1280, 1000}}, {1280, 1000, {1280, 1000}},
      {1366, 740, {986, 740}},  // a small laptop: 4:3 within the usable height
      {1024, 1200, {1024, 768}},  {800, 500, {666, 500}},
      {800, 450, {640, 480}},     {100, 50, {640, 480}},  // never smaller than the window's minimum
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startWindowSize(c.usableWidth, c.usableHeight), c.expected)
        << c.usableWidth << " × " << c.usableHeight;
  }
}

}  // namespace
}  // namespace syllogrid
