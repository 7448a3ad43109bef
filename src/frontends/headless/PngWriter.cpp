// A small PNG encoder of our own: one IHDR, a 16-entry PLTE, and the image data in stored
// (uncompressed) deflate blocks, which every PNG reader accepts.
#include "frontends/headless/PngWriter.h"

#include <array>
#include <cassert>
#include <string_view>

#include "frontends/headless/WholeFile.h"
#include "screen/Palette.h"

namespace syllogrid {

namespace {

const std::array<std::uint32_t, 256>& crcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> result{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      result[n] = c;
    }
    return result;
  }();
  return table;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t c = 0xFFFFFFFFU;
  for (std::size_t i = 0; i < size; ++i) c = crcTable()[(c ^ data[i]) & 0xFFU] ^ (c >> 8);
  return c ^ 0xFFFFFFFFU;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  putBigEndian(out, crc32(out.data() + start, out.size() - start));
}

std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> out = {0x78, 0x01};
  constexpr std::size_t maxBlock = 65535;
  std::size_t position = 0;
  do {
    const std::size_t size = std::min(maxBlock, raw.size() - position);
    const bool last = position + size == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(size & 0xFFU));
    out.push_back(static_cast<std::uint8_t>(size >> 8));
    out.push_back(static_cast<std::uint8_t>(~size & 0xFFU));
    out.push_back(static_cast<std::uint8_t>((~size >> 8) & 0xFFU));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(position),
               raw.begin() + static_cast<std::ptrdiff_t>(position + size));
    position += size;
  } while (position < raw.size());
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521U;
    b = (b + a) % 65521U;
  }
  putBigEndian(out, (b << 16) | a);
  return out;
}

// An indexed-colour PNG of width x height pixels whose colour numbers `colourAt` gives.
template <typename ColourAt>
std::vector<std::uint8_t> encodeIndexed(int width, int height, ColourAt colourAt) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, indexed colour, no interlace
  putChunk(png, "IHDR", header);
  std::vector<std::uint8_t> palette;
  for (const Rgb& colour : Palette)
    palette.insert(palette.end(), {colour.red, colour.green, colour.blue});
  putChunk(png, "PLTE", palette);
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(height) * static_cast<std::size_t>(width + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) raw.push_back(colourAt(x, y));
  }
  putChunk(png, "IDAT", zlibStored(raw));
  putChunk(png, "IEND", {});
  return png;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Framebuffer& frame) {
  return encodeIndexed(ScreenWidth, ScreenHeight, [&](int x, int y) { return frame.at(x, y); });
}

std::vector<std::uint8_t> encodeScaledPng(const Framebuffer& frame, int scale) {
  assert(scale >= MinPngScale && scale <= MaxPngScale && "PNG scale out of range");
  // Row y of the picture shows screen row y * 200 / (480 * scale): each screen row repeated
  // 2.4 * scale times on average, so that the whole stands at 4:3.
  const int height = scaledPngHeight(scale);
  return encodeIndexed(ScreenWidth * scale, height, [&](int x, int y) {
    return frame.at(x / scale, y * ScreenHeight / height);
  });
}

std::optional<std::string> writePng(const Framebuffer& frame, const std::string& path,
                                    std::optional<int> scale) {
  return writeWholeFile(scale ? encodeScaledPng(frame, *scale) : encodePng(frame), path, "PNG");
}

}  // namespace syllogrid
