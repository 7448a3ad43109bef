// A small sixel decoder, enough to read back what the painter writes: DCS … q, raster
// attributes, colour definitions in RGB percentages, colour selection, repeats, carriage
// returns and new lines, up to ST. Pixels never drawn stay unset.
#pragma once

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace syllogrid {

struct SixelColour {
  int red = 0, green = 0, blue = 0;  // percentages
  friend bool operator==(const SixelColour&, const SixelColour&) = default;
};

struct SixelPicture {
  int width = 0;
  int height = 0;
  // Each pixel's colour register, -1 where none was drawn.
  std::vector<int> pixels;
  std::vector<std::optional<SixelColour>> registers = std::vector<std::optional<SixelColour>>(256);
  int at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// The picture of the first sixel string in `bytes`, or nothing when it is not well formed or
// draws outside the size its raster attributes give.
inline std::optional<SixelPicture> decodeSixel(std::string_view bytes) {
  const std::size_t start = bytes.find("\x1bP");
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t q = bytes.find('q', start);
  const std::size_t end = bytes.find("\x1b\\", start);
  if (q == std::string_view::npos || end == std::string_view::npos || q > end) return std::nullopt;
  std::string_view data = bytes.substr(q + 1, end - q - 1);
  auto number = [&](std::size_t& i) {
    int value = 0;
    while (i < data.size() && std::isdigit(static_cast<unsigned char>(data[i])) != 0) {
      value = value * 10 + (data[i] - '0');
      ++i;
    }
    return value;
  };
  auto numbers = [&](std::size_t& i) {
    std::vector<int> values = {number(i)};
    while (i < data.size() && data[i] == ';') {
      ++i;
      values.push_back(number(i));
    }
    return values;
  };
  SixelPicture picture;
  std::size_t i = 0;
  if (i < data.size() && data[i] == '"') {
    ++i;
    const std::vector<int> raster = numbers(i);
    if (raster.size() != 4) return std::nullopt;
    picture.width = raster[2];
    picture.height = raster[3];
  }
  if (picture.width <= 0 || picture.height <= 0) return std::nullopt;
  picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height), -1);
  int colour = 0;
  int x = 0;
  int band = 0;
  auto put = [&](int bits, int count) {
    for (int n = 0; n < count; ++n, ++x) {
      for (int row = 0; row < 6; ++row) {
        if ((bits >> row & 1) == 0) continue;
        const int y = band * 6 + row;
        if (x >= picture.width || y >= picture.height) return false;
        picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = colour;
      }
    }
    return true;
  };
  while (i < data.size()) {
    const char c = data[i];
    if (c == '#') {
      ++i;
      const std::vector<int> values = numbers(i);
      if (values[0] < 0 || values[0] > 255) return std::nullopt;
      colour = values[0];
      if (values.size() == 5) {
        if (values[1] != 2) return std::nullopt;
        picture.registers[static_cast<std::size_t>(colour)] =
            SixelColour{values[2], values[3], values[4]};
      } else if (values.size() != 1) {
        return std::nullopt;
      }
    } else if (c == '!') {
      ++i;
      const int count = number(i);
      if (i >= data.size() || data[i] < 63 || data[i] > 126) return std::nullopt;
      if (!put(data[i] - 63, count)) return std::nullopt;
      ++i;
    } else if (c == '$') {
      x = 0;
      ++i;
    } else if (c == '-') {
      x = 0;
      ++band;
      ++i;
    } else if (c >= 63 && c <= 126) {
      if (!put(c - 63, 1)) return std::nullopt;
      ++i;
    } else {
      return std::nullopt;
    }
  }
  return picture;
}

}  // namespace syllogrid
