// Writes the framebuffer as an 8-bit indexed-colour PNG whose pixel values are the colour
// numbers, with our palette. The file appears whole or not at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/Framebuffer.h"

namespace syllogrid {

// The PNG file's bytes.
std::vector<std::uint8_t> encodePng(const Framebuffer& frame);

// Writes the PNG to `path` through a temporary file and a rename; returns what went wrong,
// or nothing on success.
std::optional<std::string> writePng(const Framebuffer& frame, const std::string& path);

}  // namespace syllogrid
