// What each cell of the tutor's 80×25 text grid shows in a terminal: one character, in the
// ink on the paper or, reversed, in the paper on the ink.
//
// A cell that holds a character the program put there (printed, or a mark that stands for
// one) and still shows it is that character, so the text is real, selectable text; so is
// the title block's circled c, shown as "©" (or "(c)" in ASCII) while it is drawn as the main
// screen draws it. A cell of background only is a blank. Any other cell is a picture of its
// pixels: the colour that covers most of it is its background (so a shaded region is one
// solid colour and its edge follows the circle) and the symbol drawn in the other colour is
// the one whose ink, as a font draws it (SymbolCoverage.h), comes nearest to the cell's ink
// block by block. Colour 1 is ink; every other colour looks like the paper. Writing the
// characters is left to the painter.
#pragma once

#include <array>

#include "frontends/terminal/SymbolCoverage.h"
#include "screen/Framebuffer.h"

namespace syllogrid {

constexpr char32_t FullBlock = U'\u2588';
constexpr char32_t BrailleBlank = U'\u2800';
constexpr char32_t CopyrightSign = U'\u00A9';

// A cell's picture is its code point, with this bit set where the cell is reversed: drawn in
// the paper's colour on the ink's.
constexpr char32_t ReversedCell = 0x8000'0000;
constexpr char32_t codePointOf(char32_t picture) {
  return picture & ~ReversedCell;
}
constexpr bool isReversed(char32_t picture) {
  return (picture & ReversedCell) != 0;
}

// The picture of each cell, row by row.
using CellPictures = std::array<char32_t, TextRows * TextColumns>;

// The symbols pictures are made of: block elements and braille; the Linux console's half
// blocks (its font has no quarters and no braille); or plain ASCII (for a terminal that is
// not UTF-8).
enum class SymbolSet { BlocksAndBraille, ConsoleBlocks, Ascii };
// Whether a picture may be reversed, or is always ink on the terminal's own background (when
// the terminal keeps its own colours).
enum class CellColours { InkAndPaper, InkOnly };

struct PictureStyle {
  SymbolSet symbols = SymbolSet::BlocksAndBraille;
  CellColours colours = CellColours::InkAndPaper;
  friend bool operator==(const PictureStyle&, const PictureStyle&) = default;
};

// The ink of each block of a cell's pixels, in 64ths.
BlockShares inkOfBlocks(const CellRows& rows);
// The picture that best shows a cell with that ink.
char32_t chooseCellPicture(const BlockShares& ink, PictureStyle style);

// The picture of the cell at row 1–25, column 1–80.
char32_t cellPicture(const Framebuffer& frame, int row, int column, PictureStyle style = {});
CellPictures cellPictures(const Framebuffer& frame, PictureStyle style = {});
// Brings pictures of an earlier present of the same screen up to date with `frame`: only
// the cells it wrote since then (frame.touched()), those that hold figures and, when one of
// its cells was written, the circled c's are looked at.
void updateCellPictures(CellPictures& pictures, const Framebuffer& frame, PictureStyle style);

}  // namespace syllogrid
