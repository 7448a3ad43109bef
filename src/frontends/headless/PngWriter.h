// Writes the framebuffer as an 8-bit indexed-colour PNG whose pixel values are the colour
// numbers, with our palette. The file appears whole or not at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/Framebuffer.h"

namespace syllogrid {

// The scales of a picture at 4:3: `scale` times as wide as the screen and PixelAspect * scale
// times as tall, each pixel repeated.
constexpr int MinPngScale = 1;
constexpr int MaxPngScale = 8;
constexpr int scaledPngHeight(int scale) {
  return ScreenHeight * PixelAspectTall * scale / PixelAspectWide;
}
static_assert(scaledPngHeight(1) == 480 && ScreenWidth * 3 == scaledPngHeight(1) * 4);

// The PNG file's bytes: one pixel per pixel of the screen.
std::vector<std::uint8_t> encodePng(const Framebuffer& frame);

// The PNG file's bytes for the screen at 4:3, at a scale from MinPngScale to MaxPngScale.
std::vector<std::uint8_t> encodeScaledPng(const Framebuffer& frame, int scale);

// Writes the PNG, at 4:3 when a scale is given, to `path` whole or not at all (WholeFile.h);
// returns what went wrong, in one line, or nothing on success.
std::optional<std::string> writePng(const Framebuffer& frame, const std::string& path,
                                    std::optional<int> scale = std::nullopt);

}  // namespace syllogrid
