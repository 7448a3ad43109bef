// Reads text back off the screen: the character whose glyph a cell shows exactly. The
// snapshot tool and the terminal front end print such cells as real characters.
#pragma once

#include <optional>
#include <string>

#include "screen/Framebuffer.h"

namespace syllogrid {

// The character shown in the cell at row 1–25, column 1–80: ' ' for a cell of background
// only, the character whose glyph it shows exactly, or nothing for any other picture.
std::optional<char> readCell(const Framebuffer& frame, int row, int column);

// The 25 rows of the screen as text, each of 80 characters, with `unknown` for a cell that
// shows no glyph.
std::string screenText(const Framebuffer& frame, char unknown = '#');

}  // namespace syllogrid
