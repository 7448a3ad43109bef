// A reader for the PNG files of the snapshot tool (8-bit indexed colour, rows unfiltered),
// inflated by zlib, with every chunk's CRC checked, so tests can check the pixels that reach
// a file.
#pragma once

#include <zlib.h>

#include <algorithm>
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
  std::size_t imageDataBytes = 0;     // the IDAT chunks' data, in all
};

inline std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// The picture, or nothing for a file that is not such a PNG, has a chunk whose CRC is wrong,
// or image data that does not inflate to exactly its rows.
inline std::optional<DecodedPng> decodePng(const std::vector<std::uint8_t>& bytes) {
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || !std::equal(signature, signature + 8, bytes.begin())) return std::nullopt;
  DecodedPng png;
  std::vector<std::uint8_t> compressed;
  bool ended = false;
  for (std::size_t at = 8; !ended;) {
    if (at + 12 > bytes.size()) return std::nullopt;
    const std::uint32_t length = bigEndian(bytes, at);
    if (at + 12 + length > bytes.size()) return std::nullopt;
    const std::uint8_t* typed = bytes.data() + at + 4;
    if (::crc32(0L, typed, length + 4) != bigEndian(bytes, at + 8 + length)) return std::nullopt;
    const std::string type(typed, typed + 4);
    const auto data = bytes.begin() + static_cast<long>(at) + 8;
    if (type == "IHDR") {
      png.width = static_cast<int>(bigEndian(bytes, at + 8));
      png.height = static_cast<int>(bigEndian(bytes, at + 12));
      png.bitDepth = bytes[at + 16];
      png.colourType = bytes[at + 17];
    } else if (type == "PLTE") {
      png.palette.assign(data, data + length);
    } else if (type == "IDAT") {
      compressed.insert(compressed.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  png.imageDataBytes = compressed.size();
  const std::size_t stride = static_cast<std::size_t>(png.width) + 1;
  // One byte more than the rows need, to see that there is no more.
  std::vector<std::uint8_t> raw(stride * static_cast<std::size_t>(png.height) + 1);
  uLongf rawSize = raw.size();
  if (::uncompress(raw.data(), &rawSize, compressed.data(), compressed.size()) != Z_OK ||
      rawSize != raw.size() - 1) {
    return std::nullopt;
  }
  for (int y = 0; y < png.height; ++y) {
    if (raw[stride * static_cast<std::size_t>(y)] != 0) return std::nullopt;
    png.pixels.insert(png.pixels.end(),
                      raw.begin() + static_cast<long>(stride * static_cast<std::size_t>(y) + 1),
                      raw.begin() + static_cast<long>(stride * static_cast<std::size_t>(y + 1)));
  }
  return png;
}

}  // namespace syllogrid::testing
