// A reader for the PNG files our encoder writes (indexed colour, stored deflate blocks), so
// tests can check the pixels that reach a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace syllogrid::testing {

struct DecodedPng {
  int width = 0;
  int height = 0;
  int bitDepth = 0;
  int colourType = 0;
  std::vector<std::uint8_t> palette;  // RGB triples
  std::vector<std::uint8_t> pixels;   // one byte per pixel
};

inline std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

inline std::optional<DecodedPng> decodeStoredPng(const std::vector<std::uint8_t>& bytes) {
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || !std::equal(signature, signature + 8, bytes.begin())) return std::nullopt;
  DecodedPng png;
  std::vector<std::uint8_t> zlib;
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = bigEndian(bytes, at);
    const std::string type(bytes.begin() + static_cast<long>(at) + 4,
                           bytes.begin() + static_cast<long>(at) + 8);
    const auto data = bytes.begin() + static_cast<long>(at) + 8;
    if (type == "IHDR") {
      png.width = static_cast<int>(bigEndian(bytes, at + 8));
      png.height = static_cast<int>(bigEndian(bytes, at + 12));
      png.bitDepth = bytes[at + 16];
      png.colourType = bytes[at + 17];
    } else if (type == "PLTE") {
      png.palette.assign(data, data + length);
    } else if (type == "IDAT") {
      zlib.insert(zlib.end(), data, data + length);
    }
    at += 12 + length;
  }
  std::vector<std::uint8_t> raw;
  for (std::size_t at = 2; at + 5 <= zlib.size();) {
    const bool last = zlib[at] & 1U;
    const std::size_t size = zlib[at + 1] | (std::size_t{zlib[at + 2]} << 8);
    raw.insert(raw.end(), zlib.begin() + static_cast<long>(at) + 5,
               zlib.begin() + static_cast<long>(at + 5 + size));
    at += 5 + size;
    if (last) break;
  }
  const std::size_t stride = static_cast<std::size_t>(png.width) + 1;
  if (raw.size() != stride * static_cast<std::size_t>(png.height)) return std::nullopt;
  for (int y = 0; y < png.height; ++y) {
    if (raw[stride * static_cast<std::size_t>(y)] != 0) return std::nullopt;
    png.pixels.insert(png.pixels.end(),
                      raw.begin() + static_cast<long>(stride * static_cast<std::size_t>(y) + 1),
                      raw.begin() + static_cast<long>(stride * static_cast<std::size_t>(y + 1)));
  }
  return png;
}

}  // namespace syllogrid::testing
