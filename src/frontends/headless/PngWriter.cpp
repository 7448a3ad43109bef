// The PNG file: one IHDR, a 16-entry PLTE, and the image data deflated by zlib in one IDAT.
#include "frontends/headless/PngWriter.h"

#define ZLIB_CONST
#include <zlib.h>

#include <cassert>
#include <new>
#include <span>
#include <string_view>

#include "frontends/headless/WholeFile.h"
#include "screen/Palette.h"

namespace syllogrid {

namespace {

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Ends the chunk that openChunk began at `lengthAt`, whose data is now the end of `out`: its
// length goes in the room left for it, its CRC after the data.
void closeChunk(std::vector<std::uint8_t>& out, std::size_t lengthAt) {
  const std::size_t dataSize = out.size() - lengthAt - 8;
  for (int i = 0; i < 4; ++i)
    out[lengthAt + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(static_cast<std::uint32_t>(dataSize) >> (24 - 8 * i));
  const std::uint8_t* typed = out.data() + lengthAt + 4;
  putBigEndian(out, static_cast<std::uint32_t>(
                        ::crc32(::crc32(0L, Z_NULL, 0), typed, static_cast<uInt>(dataSize + 4))));
}

// Starts a chunk of `type` at the end of `out`; returns where its length goes.
std::size_t openChunk(std::vector<std::uint8_t>& out, std::string_view type) {
  const std::size_t lengthAt = out.size();
  out.insert(out.end(), {0, 0, 0, 0});
  out.insert(out.end(), type.begin(), type.end());
  return lengthAt;
}

// The image data: each row, after its filter byte (none), deflated at the highest level as
// it is made, so that no more than one row of the picture is ever held uncompressed.
class ImageData {
 public:
  explicit ImageData(std::vector<std::uint8_t>& out) : out_(out) {
    // The library's default window and memory; a failure here is only a lack of memory.
    if (deflateInit(&stream_, Z_BEST_COMPRESSION) != Z_OK) throw std::bad_alloc();
  }
  ImageData(const ImageData&) = delete;
  ImageData& operator=(const ImageData&) = delete;
  ~ImageData() { deflateEnd(&stream_); }

  void addRow(const std::vector<std::uint8_t>& row) { deflateSome(row, Z_NO_FLUSH); }
  void finish() { deflateSome({}, Z_FINISH); }

 private:
  void deflateSome(std::span<const std::uint8_t> in, int flush) {
    stream_.next_in = in.data();
    stream_.avail_in = static_cast<uInt>(in.size());
    int status = Z_OK;
    do {
      const std::size_t done = out_.size();
      out_.resize(done + OutStep);
      stream_.next_out = out_.data() + done;
      stream_.avail_out = OutStep;
      status = deflate(&stream_, flush);
      out_.resize(done + OutStep - stream_.avail_out);
    } while (stream_.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  }

  static constexpr uInt OutStep = 16384;
  std::vector<std::uint8_t>& out_;
  z_stream stream_{};
};

// An indexed-colour PNG of width x height pixels whose colour numbers `colourAt` gives.
template <typename ColourAt>
std::vector<std::uint8_t> encodeIndexed(int width, int height, ColourAt colourAt) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::size_t chunk = openChunk(png, "IHDR");
  putBigEndian(png, static_cast<std::uint32_t>(width));
  putBigEndian(png, static_cast<std::uint32_t>(height));
  png.insert(png.end(), {8, 3, 0, 0, 0});  // 8 bits, indexed colour, no interlace
  closeChunk(png, chunk);
  chunk = openChunk(png, "PLTE");
  for (const Rgb& colour : Palette) png.insert(png.end(), {colour.red, colour.green, colour.blue});
  closeChunk(png, chunk);
  chunk = openChunk(png, "IDAT");
  {
    ImageData data(png);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) + 1);
    for (int y = 0; y < height; ++y) {
      row[0] = 0;  // no filter
      for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x) + 1] = colourAt(x, y);
      data.addRow(row);
    }
    data.finish();
  }
  closeChunk(png, chunk);
  closeChunk(png, openChunk(png, "IEND"));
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
