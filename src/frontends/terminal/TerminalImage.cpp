// Sixel and kitty images of the diagram's area, and drawing them only when they changed.
#include "frontends/terminal/TerminalImage.h"

#include <dlfcn.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "frontends/terminal/EscapeSequences.h"
#include "screen/Palette.h"

namespace syllogrid {

namespace {

constexpr std::string_view StringTerminator = "\x1b\\";

bool sameLight(const Rgb& a, const Rgb& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The colour a pixel is drawn in: colour 7 and the background look the same and are one.
int registerOf(Colour colour) {
  return sameLight(Palette[colour & 15U], Palette[BackgroundColour]) ? 0 : colour & 15U;
}

// The light of a register (registerOf's number) in these colours.
Rgb lightOf(int colourRegister, const ImageColours& colours) {
  if (colourRegister == 0) return colours.paper;
  if (colourRegister == ForegroundColour) return colours.ink;
  return Palette[static_cast<std::size_t>(colourRegister)];
}

int percent(int level) {
  return (level * 100 + 127) / 255;
}

// Appends the decimal digits of a number that is not negative.
void appendNumber(std::string& out, int value) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (count > 0) out += digits[--count];
}

// Appends the parts: texts and characters as they are, numbers in decimal.
template <typename... Parts>
void append(std::string& out, const Parts&... parts) {
  auto one = [&](const auto& part) {
    using Part = std::decay_t<decltype(part)>;
    if constexpr (std::is_integral_v<Part> && !std::is_same_v<Part, char>) {
      appendNumber(out, static_cast<int>(part));
    } else {
      out += part;
    }
  };
  (one(parts), ...);
}

// A sixel run: `count` columns of the same six bits, as "!count" and the character where
// that is shorter.
void appendRun(std::string& out, unsigned bits, int count) {
  const char character = static_cast<char>(63 + bits);
  if (count > 3) {
    append(out, '!', count, character);
  } else {
    out.append(static_cast<std::size_t>(count), character);
  }
}

constexpr std::string_view Base64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const unsigned char* data, std::size_t size) {
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  for (std::size_t i = 0; i < size; i += 3) {
    const unsigned a = data[i];
    const unsigned b = i + 1 < size ? data[i + 1] : 0;
    const unsigned c = i + 2 < size ? data[i + 2] : 0;
    const unsigned triple = a << 16 | b << 8 | c;
    out += Base64Digits[(triple >> 18) & 63];
    out += Base64Digits[(triple >> 12) & 63];
    out += i + 1 < size ? Base64Digits[(triple >> 6) & 63] : '=';
    out += i + 2 < size ? Base64Digits[triple & 63] : '=';
  }
  return out;
}

// For each of `Phases` phases, the source pixel (of `source`) of each of the `size` pixels of
// the image along one side, taken at the point that phase puts inside the image's pixel.
template <std::size_t Phases>
std::array<std::vector<int>, Phases> phasedSources(int size, int source) {
  std::array<std::vector<int>, Phases> sources;
  constexpr long Steps = 2 * static_cast<long>(Phases);
  for (std::size_t phase = 0; phase < Phases; ++phase) {
    sources[phase].resize(static_cast<std::size_t>(size));
    for (int at = 0; at < size; ++at) {
      sources[phase][static_cast<std::size_t>(at)] = static_cast<int>(
          (Steps * at + 2 * static_cast<long>(phase) + 1) * source / (Steps * size));
    }
  }
  return sources;
}

}  // namespace

// [SECTION] Sixel

ImagePixels imagePixelsOf(const Framebuffer& frame) {
  return ImagePixels(frame.pixels().data(), ScreenWidth * ImageHeight);
}

ImageColours imageColoursFor(const GraphicsAnswers& answers) {
  ImageColours colours;
  colours.ink = answers.ink.value_or(colours.ink);
  colours.paper = answers.paper.value_or(colours.paper);
  if (sameLight(colours.ink, colours.paper)) return {};
  return colours;
}

std::string sixelImage(ImagePixels pixels, int width, int height, const ImageColours& colours) {
  auto at = [&](int x, int y) {
    return pixels[static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x)];
  };
  // Where each pixel of the image takes its colour from. A scale that is not whole gives some
  // of the tutor's pixels one more of the image's than others; which ones changes from row to
  // row (and from column to column, going down), so that a thin line keeps its share of ink
  // in every few pixels instead of one pixel in four showing twice as wide.
  const auto sourceX = phasedSources<4>(width, ScreenWidth);
  const auto sourceY = phasedSources<2>(height, ImageHeight);
  auto shown = [&](int x, int y) {
    return at(sourceX[static_cast<std::size_t>(y % 4)][static_cast<std::size_t>(x)],
              sourceY[static_cast<std::size_t>(x % 2)][static_cast<std::size_t>(y)]);
  };
  std::array<bool, 16> used = {};
  for (int y = 0; y < ImageHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x)
      used[static_cast<std::size_t>(registerOf(at(x, y)))] = true;
  }
  // A DCS with square pixels, its size given, and the colours it uses.
  std::string out;
  append(out, "\x1bP0;1;0q\"1;1;", width, ";", height);
  for (std::size_t colour = 0; colour < used.size(); ++colour) {
    if (!used[colour]) continue;
    const Rgb rgb = lightOf(static_cast<int>(colour), colours);
    append(out, "#", static_cast<int>(colour), ";2;", percent(rgb.red), ";", percent(rgb.green),
           ";", percent(rgb.blue));
  }
  std::vector<unsigned> bits(static_cast<std::size_t>(width));
  for (int band = 0; band * 6 < height; ++band) {
    if (band > 0) out += '-';
    bool first = true;
    for (std::size_t colour = 0; colour < used.size(); ++colour) {
      if (!used[colour]) continue;
      bool any = false;
      for (int x = 0; x < width; ++x) {
        unsigned mask = 0;
        for (int row = 0; row < 6 && band * 6 + row < height; ++row) {
          if (registerOf(shown(x, band * 6 + row)) == static_cast<int>(colour)) mask |= 1U << row;
        }
        bits[static_cast<std::size_t>(x)] = mask;
        any = any || mask != 0;
      }
      if (!any) continue;
      if (!first) out += '$';
      first = false;
      append(out, "#", static_cast<int>(colour));
      // The columns after the last one with a pixel of this colour are left out.
      int end = width;
      while (end > 0 && bits[static_cast<std::size_t>(end - 1)] == 0) --end;
      for (int x = 0; x < end;) {
        int run = 1;
        while (x + run < end &&
               bits[static_cast<std::size_t>(x + run)] == bits[static_cast<std::size_t>(x)])
          ++run;
        appendRun(out, bits[static_cast<std::size_t>(x)], run);
        x += run;
      }
    }
  }
  out += StringTerminator;
  return out;
}

// [SECTION] Kitty

std::string kittyDelete() {
  return "\x1b_Ga=d,d=I,i=1,q=2\x1b\\";
}

namespace {

// zlib, opened the first time an image is compressed: only a kitty terminal is sent one, so a
// start-up on any other never loads it. Without it the image goes uncompressed, as it does when
// compressing fails.
struct Zlib {
  decltype(&::compressBound) bound = nullptr;
  decltype(&::compress2) compress = nullptr;
};

const Zlib& zlib() {
  static const Zlib functions = [] {
    Zlib found;
    if (void* library = ::dlopen("libz.so.1", RTLD_NOW | RTLD_LOCAL)) {
      found.bound = reinterpret_cast<decltype(found.bound)>(::dlsym(library, "compressBound"));
      found.compress = reinterpret_cast<decltype(found.compress)>(::dlsym(library, "compress2"));
      if (found.bound == nullptr || found.compress == nullptr) found = {};
    }
    return found;
  }();
  return functions;
}

}  // namespace

std::string kittyImage(ImagePixels pixels, const ImageColours& colours) {
  std::array<Rgb, 16> light = {};
  for (std::size_t colour = 0; colour < light.size(); ++colour) {
    light[colour] = lightOf(registerOf(static_cast<Colour>(colour)), colours);
  }
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<std::size_t>(ScreenWidth) * ImageHeight * 3);
  for (const Colour pixel : pixels) {
    const Rgb& colour = light[pixel & 15U];
    rgb.push_back(colour.red);
    rgb.push_back(colour.green);
    rgb.push_back(colour.blue);
  }
  const Zlib& z = zlib();
  uLongf packedSize = z.bound != nullptr ? z.bound(static_cast<uLong>(rgb.size())) : 0;
  std::vector<unsigned char> packed(packedSize);
  std::string out = kittyDelete();
  std::string payload;
  std::string format;
  append(format, "a=T,f=24,s=", ScreenWidth, ",v=", ImageHeight, ",i=1,c=", TextColumns,
         ",r=", ImageRows, ",C=1,q=2");
  if (z.compress != nullptr && z.compress(packed.data(), &packedSize, rgb.data(),
                                          static_cast<uLong>(rgb.size()), 6) == Z_OK) {
    payload = base64(packed.data(), packedSize);
    format += ",o=z";
  } else {
    payload = base64(rgb.data(), rgb.size());
  }
  // In pieces of at most 4096 bytes, each but the last saying that more follow; the pieces
  // after the first carry only that, and that no answer is wanted.
  constexpr std::size_t Piece = 4096;
  for (std::size_t at = 0; at < payload.size() || at == 0; at += Piece) {
    const bool last = at + Piece >= payload.size();
    out += "\x1b_G";
    if (at == 0) out += format + ",";
    out += last ? "m=0" : "m=1";
    out += at == 0 ? ";" : ",q=2;";
    out.append(payload, at, Piece);
    out += StringTerminator;
    if (last) break;
  }
  return out;
}

// [SECTION] Drawing when changed

void ImagePainter::setCellSize(int width, int height) {
  if (width > 0 && height > 0 && (width != cellWidth_ || height != cellHeight_)) {
    cellWidth_ = width;
    cellHeight_ = height;
    drawn_ = false;
  }
}

void ImagePainter::update(const Framebuffer& frame) {
  if (mode_ == GraphicsMode::Cells) return;
  if (!known_) {
    const ImagePixels area = imagePixelsOf(frame);
    pixels_.assign(area.begin(), area.end());
    known_ = changed_ = true;
    return;
  }
  frame.touched().forEach([&](int cell) {
    if (cell >= ImageRows * TextColumns) return;
    const CellRows rows = frame.cellRows(cell);
    Colour* top = &pixels_[cellPixelOffset(cell)];
    for (std::size_t y = 0; y < rows.size(); ++y) {
      CellRow was = 0;
      std::memcpy(&was, top + y * ScreenWidth, sizeof was);
      if (was == rows[y]) continue;
      std::memcpy(top + y * ScreenWidth, &rows[y], sizeof was);
      changed_ = true;
    }
  });
}

std::string ImagePainter::paint(int top, int left) {
  if (mode_ == GraphicsMode::Cells || !known_ || (drawn_ && !changed_)) return {};
  drawn_ = true;
  changed_ = false;
  const ImagePixels area(pixels_.data(), pixels_.size());
  std::string out = cursorPosition(top, left);
  if (mode_ == GraphicsMode::Sixel) {
    out += sixelImage(area, TextColumns * cellWidth_, ImageRows * cellHeight_, colours_);
  } else {
    out += kittyImage(area, colours_);
  }
  return out;
}

}  // namespace syllogrid
