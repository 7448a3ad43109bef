// Pixels of one colour as a set of (x, y) pairs, for tests that name the pixels that matter.
#pragma once

#include <set>
#include <utility>

#include "screen/Screen.h"

namespace syllogrid::testing {

using PixelSet = std::set<std::pair<int, int>>;

inline PixelSet pixelsOfColour(const Screen& screen, Colour colour) {
  PixelSet pixels;
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      if (screen.readPixel({x, y}) == colour) pixels.insert({x, y});
    }
  }
  return pixels;
}

}  // namespace syllogrid::testing
