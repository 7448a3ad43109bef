// The emulated 640×200 screen as colour numbers, and the small value types that address it.
//
// Pixels hold colour numbers 0–15; turning them into light is left to each front end,
// which maps them through the palette when it presents a frame.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

namespace syllogrid {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 200;
constexpr int TextColumns = 80;
constexpr int TextRows = 25;
constexpr int CellSize = 8;

using Colour = std::uint8_t;
constexpr Colour BackgroundColour = 0;
constexpr Colour ForegroundColour = 1;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

class Framebuffer {
 public:
  Colour at(int x, int y) const {
    assert(contains(x, y) && "pixel out of range");
    return pixels_[index(x, y)];
  }
  Colour at(Point p) const { return at(p.x, p.y); }
  static bool contains(int x, int y) {
    return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
  }
  // Sets one pixel and tells whether its colour changed.
  bool set(int x, int y, Colour colour) {
    assert(contains(x, y) && "pixel out of range");
    Colour& pixel = pixels_[index(x, y)];
    if (pixel == colour) return false;
    pixel = colour;
    return true;
  }
  const std::vector<Colour>& pixels() const { return pixels_; }
  friend bool operator==(const Framebuffer&, const Framebuffer&) = default;

 private:
  static std::size_t index(int x, int y) {
    return static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x);
  }
  std::vector<Colour> pixels_ = std::vector<Colour>(ScreenWidth * ScreenHeight, BackgroundColour);
};

}  // namespace syllogrid
