// The picture's layout in the window.
#include "frontends/window/PictureLayout.h"

#include <algorithm>
#include <cstdlib>

#include "screen/Framebuffer.h"

namespace syllogrid {

namespace {

// A step of `across` × `down` window pixels per screen pixel keeps the 4:3 aspect when the
// picture it makes is within this fraction of 4:3. The step 2 × 5 (1280 × 1000) is 4% wide of
// it, the step 1 × 2 (640 × 400) 20%, too flat for round circles.
constexpr double AspectTolerance = 0.05;

bool keepsAspect(int across, int down) {
  const double aspect = static_cast<double>(ScreenWidth * across) / (ScreenHeight * down);
  return std::abs(aspect / (4.0 / 3.0) - 1.0) <= AspectTolerance;
}

PictureRect centred(int areaWidth, int areaHeight, int width, int height) {
  return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

// The largest exact 4:3 rectangle inside the area.
WindowSize fitFourByThree(int width, int height) {
  if (width * 3 <= height * 4) return {width, width * 3 / 4};
  return {height * 4 / 3, height};
}

}  // namespace

PictureRect pictureRect(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  if (width < MinimumWindowSize.width || height < MinimumWindowSize.height) {
    const auto start = [](int area, int size) { return area >= size ? (area - size) / 2 : 0; };
    return {start(width, MinimumWindowSize.width), start(height, MinimumWindowSize.height),
            MinimumWindowSize.width, MinimumWindowSize.height};
  }
  // The widest whole-pixel step that fits; a wider step is always taller too.
  for (int across = width / ScreenWidth; across >= 1; --across) {
    const int down = static_cast<int>(across * PixelAspect + 0.5);
    if (ScreenHeight * down <= height && keepsAspect(across, down)) {
      return centred(width, height, ScreenWidth * across, ScreenHeight * down);
    }
  }
  const WindowSize fit = fitFourByThree(width, height);
  return centred(width, height, fit.width, fit.height);
}

WindowSize startWindowSize(int usableWidth, int usableHeight) {
  if (usableWidth >= DefaultWindowSize.width && usableHeight >= DefaultWindowSize.height) {
    return DefaultWindowSize;
  }
  const WindowSize fit = fitFourByThree(usableWidth, usableHeight);
  return {std::max(fit.width, MinimumWindowSize.width),
          std::max(fit.height, MinimumWindowSize.height)};
}

}  // namespace syllogrid
