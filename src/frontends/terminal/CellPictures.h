// What each cell of the tutor's 80×25 text grid shows in a terminal, as one character.
//
// A cell that holds a character the program put there (printed, or a mark that stands for
// one) and still shows it is that character, so the text is real, selectable text. A cell of
// background only is a blank. Any other cell is a picture drawn from its pixels, in the style
// the terminal can show: braille, whose 2×4 dots each stand for a 4×2-pixel block; block
// elements, whose quarters each stand for a 4×4-pixel block; or plain ASCII chosen the same
// way. A dot or quarter is lit when any pixel of its block is colour 1. Writing the
// characters to the terminal is left to the painter.
#pragma once

#include <array>

#include "screen/Framebuffer.h"

namespace syllogrid {

constexpr char32_t FullBlock = U'\u2588';
constexpr char32_t BrailleBlank = U'\u2800';

// The picture of each cell as one character, row by row.
using CellPictures = std::array<char32_t, TextRows * TextColumns>;

// How cells that are pictures are drawn: braille dots, block elements (for the Linux
// console, whose font has them but no braille), or plain ASCII (for a terminal that is not
// UTF-8).
enum class PictureStyle { Braille, Blocks, Ascii };

// The character that stands for the cell at row 1–25, column 1–80.
char32_t cellPicture(const Framebuffer& frame, int row, int column,
                     PictureStyle style = PictureStyle::Braille);
CellPictures cellPictures(const Framebuffer& frame, PictureStyle style = PictureStyle::Braille);
// Brings pictures of an earlier present of the same screen up to date with `frame`: only
// the cells it wrote since then (frame.touched()) and those that hold figures are looked at.
void updateCellPictures(CellPictures& pictures, const Framebuffer& frame, PictureStyle style);

}  // namespace syllogrid
