// Reads text back off the screen: the character the program put in a cell, for as long as
// the pixels that put it there are all in place. The snapshot tool and the terminal front end
// print such cells as real characters, and nothing else: a cell never reads as a character
// only because its pixels look like one.
#pragma once

#include <optional>
#include <string>

#include "screen/Framebuffer.h"

namespace syllogrid {

// The character put in a cell (index as cellIndex gives it) while it still shows: a printed
// character while its whole 8×8 cell is as printing left it, or a figure's character while
// every pixel the figure drew is as it drew it. Nothing otherwise.
std::optional<char> putCharacter(const Framebuffer& frame, int cell);

// Whether every pixel of the cell is background.
bool blankCell(const Framebuffer& frame, int cell);

// The character shown in the cell at row 1–25, column 1–80: the character put there while it
// still shows, else ' ' for a cell of background only, and nothing for any other picture.
std::optional<char> readCell(const Framebuffer& frame, int row, int column);

// The 25 rows of the screen as text, each of 80 characters, with `unknown` for a cell that
// shows a picture.
std::string screenText(const Framebuffer& frame, char unknown = '#');

}  // namespace syllogrid
