// Which character stands for a cell: the character put there while it still shows, the
// circled c of the title block, else the symbol and colours that best show its pixels.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>

#include "frontends/headless/ScriptedRun.h"
#include "frontends/terminal/CellPictures.h"
#include "screen/Font.h"

namespace syllogrid {
namespace {

constexpr int Row = 4;
constexpr int Column = 7;

void setCellPixel(Framebuffer& frame, int x, int y, Colour colour = ForegroundColour) {
  frame.set((Column - 1) * CellSize + x, (Row - 1) * CellSize + y, colour);
}

// Sets the pixels of the cell where `inked(x, y)` holds.
void fillWhere(Framebuffer& frame, const std::function<bool(int, int)>& inked) {
  for (int y = 0; y < CellSize; ++y) {
    for (int x = 0; x < CellSize; ++x) {
      if (inked(x, y)) setCellPixel(frame, x, y);
    }
  }
}

void printGlyph(Framebuffer& frame, char c) {
  frame.setCellRows(Row, Column, glyphCellRows(c));
  frame.recordPrinted(cellIndex(Row, Column), c);
}

std::string describe(char32_t picture) {
  std::string text = "U+" + std::to_string(static_cast<std::uint32_t>(codePointOf(picture)));
  return isReversed(picture) ? text + " reversed" : text;
}

constexpr PictureStyle Unicode = {SymbolSet::BlocksAndBraille, CellColours::InkAndPaper};
constexpr PictureStyle Console = {SymbolSet::ConsoleBlocks, CellColours::InkAndPaper};
constexpr PictureStyle Ascii = {SymbolSet::Ascii, CellColours::InkAndPaper};
constexpr PictureStyle UnicodeInkOnly = {SymbolSet::BlocksAndBraille, CellColours::InkOnly};
constexpr PictureStyle AsciiInkOnly = {SymbolSet::Ascii, CellColours::InkOnly};
constexpr char32_t R = ReversedCell;

// [SECTION] What was put there

TEST(CellPicture, PrintedCellsAreTheirCharactersWhileTheirPixelsLast) {
  struct Case {
    const char* name;
    std::function<void(Framebuffer&)> draw;
    bool printed;  // shown as the character 'K' put there
  };
  const Case cases[] = {
      {"a printed letter", [](Framebuffer& f) { printGlyph(f, 'K'); }, true},
      {"a letter's pixels, never printed",
       [](Framebuffer& f) { f.setCellRows(Row, Column, glyphCellRows('K')); }, false},
      {"a printed letter with a pixel gone",
       [](Framebuffer& f) {
         printGlyph(f, 'K');
         // The leftmost ink of the glyph's top row.
         const unsigned top = pixelsOfColour(glyphCellRows('K')[0], ForegroundColour);
         setCellPixel(f, std::countr_zero(top), 0, BackgroundColour);
       },
       false},
      {"a printed letter drawn over in colour 7",
       [](Framebuffer& f) {
         printGlyph(f, 'K');
         setCellPixel(f, 3, 3, 7);
       },
       false},
  };
  for (const Case& c : cases) {
    Framebuffer frame;
    c.draw(frame);
    const char32_t shown = cellPicture(frame, Row, Column);
    if (c.printed) {
      EXPECT_EQ(shown, U'K') << c.name;
    } else {
      EXPECT_NE(codePointOf(shown), U'K') << c.name;
      EXPECT_TRUE(codePointOf(shown) >= U'\u2580') << c.name << ": " << describe(shown);
    }
  }
  Framebuffer cleared;
  printGlyph(cleared, 'K');
  cleared.setCellRows(Row, Column, glyphCellRows(' '));
  EXPECT_EQ(cellPicture(cleared, Row, Column), U' ')
      << "a printed letter whose pixels were cleared";
  Framebuffer grey;
  setCellPixel(grey, 2, 2, 7);
  EXPECT_EQ(cellPicture(grey, Row, Column), U' ') << "colour 7 looks like the paper";
}

// [SECTION] The blocks' ink

TEST(CellPicture, EachPixelCountsAnEighthOfItsBlock) {
  struct Case {
    int x, y;
    std::size_t block;  // two across, four down, row by row
  };
  const Case cases[] = {{0, 0, 0}, {7, 0, 1}, {3, 1, 0}, {4, 2, 3}, {3, 5, 4},
                        {1, 6, 6}, {7, 7, 7}, {5, 4, 5}, {0, 3, 2}};
  for (const Case& c : cases) {
    Framebuffer frame;
    setCellPixel(frame, c.x, c.y);
    setCellPixel(frame, (c.x + 4) % 8, c.y, 4);  // another colour is no ink
    BlockShares expected = {};
    expected[c.block] = 8;
    EXPECT_EQ(inkOfBlocks(frame.cellRows(cellIndex(Row, Column))), expected)
        << "pixel (" << c.x << ", " << c.y << ")";
  }
}

// [SECTION] The symbol and colours of a picture

// Each cell below, worked out by hand from the fonts' table (SymbolCoverage.h): its blocks'
// ink in 64ths, the background the colour that covers most of the cell, and the symbol whose
// ink (or, reversed, paper) is nearest, block by block, with some shown wherever the cell
// has some.
TEST(CellPicture, TheSymbolAndColoursNearestTheCell) {
  auto lineAtRow3 = [](int, int y) { return y == 3; };
  auto allButRow3 = [](int, int y) { return y != 3; };
  auto leftFive = [](int x, int) { return x < 5; };
  auto lowerLeftTriangle = [](int x, int y) { return x < y; };
  auto onePixel = [](int x, int y) { return x == 0 && y == 0; };
  auto everything = [](int, int) { return true; };
  auto topLine = [](int, int y) { return y == 0; };
  auto leftLine = [](int x, int) { return x == 0; };
  auto lowestThreeRows = [](int, int y) { return y >= 5; };
  struct Case {
    const char* name;
    std::function<bool(int, int)> inked;
    PictureStyle style;
    char32_t expected;
  };
  const Case cases[] = {
      {"all ink: the ink as background", everything, Unicode, U' ' | R},
      {"all ink, console", everything, Console, U' ' | R},
      {"all ink, ASCII", everything, Ascii, U' ' | R},
      {"all ink, without colours", everything, UnicodeInkOnly, FullBlock},
      {"all ink, ASCII without colours", everything, AsciiInkOnly, U'#'},
      // Blocks 2 and 3 half inked: two braille dots (off by 18 each) beat anything else.
      {"a thin line", lineAtRow3, Unicode, BrailleBlank + 0x02 + 0x10},
      // The console has no dots: the upper half keeps the line, where a blank would lose it.
      {"a thin line, console", lineAtRow3, Console, U'\u2580'},
      // '"' is DejaVu's ink nearest to the line's, above its middle.
      {"a thin line, ASCII", lineAtRow3, Ascii, U'"'},
      {"a thin gap in ink: the same dots, in paper on ink", allButRow3, Unicode,
       (BrailleBlank + 0x02 + 0x10) | R},
      {"a thin gap in ink, without colours: a full block", allButRow3, UnicodeInkOnly, FullBlock},
      // Left blocks all ink, right ones a quarter: mostly ink, so reversed, with the paper of
      // the right half.
      {"a vertical edge of a region", leftFive, Unicode, U'\u2590' | R},
      {"a vertical edge of a region, console", leftFive, Console, U'\u2590' | R},
      // Ink {8, 0, 40, 0, 64, 8, 64, 40}: the lower left quarter, 96 off; dots would be 162.
      {"a diagonal edge", lowerLeftTriangle, Unicode, U'\u2596'},
      // The lower half and the left half are both 128 off; the first in the font's table.
      {"a diagonal edge, console", lowerLeftTriangle, Console, U'\u2584'},
      // A line along the cell's top (the frame's): the upper eighth, 2 off, where dots are 40.
      {"a line along the top edge", topLine, Unicode, U'\u2594'},
      // Along its left edge: the left eighth, 8 off, where dots are 10.
      {"a line along the left edge", leftLine, Unicode, U'\u258F'},
      // A region's edge three rows up: the lower three eighths, 6 off; the lower half is 64.
      {"a region's edge across the cell", lowestThreeRows, Unicode, U'\u2583'},
      {"one pixel: one dot", onePixel, Unicode, BrailleBlank + 0x01},
      {"one pixel, console", onePixel, Console, U'\u2580'},
      {"one pixel, ASCII", onePixel, Ascii, U'`'},
  };
  for (const Case& c : cases) {
    Framebuffer frame;
    fillWhere(frame, c.inked);
    const char32_t shown = cellPicture(frame, Row, Column, c.style);
    EXPECT_EQ(shown, c.expected) << c.name << ": " << describe(shown) << ", expected "
                                 << describe(c.expected);
  }
}

// [SECTION] The circled c

TEST(CellPicture, TheCircledCReadsAsTheCopyrightSign) {
  ScriptedRun run({});
  const Framebuffer& frame = run.frame();
  for (int row = 4; row <= 6; ++row) {
    for (int column = 75; column <= 77; ++column) {
      const bool middle = row == 5 && column == 76;
      EXPECT_EQ(cellPicture(frame, row, column), middle ? CopyrightSign : U' ')
          << "row " << row << ", column " << column;
      const char32_t ascii = row != 5 ? U' ' : column == 75 ? U'(' : column == 76 ? U'c' : U')';
      EXPECT_EQ(cellPicture(frame, row, column, Ascii), ascii)
          << "ASCII, row " << row << ", column " << column;
    }
  }
  EXPECT_EQ(cellPicture(frame, 5, 74), U' ') << "the blank before it";
  EXPECT_EQ(cellPicture(frame, 5, 73), U'd') << "the label before it";

  // Drawn over, even below it, it is pixels again.
  Framebuffer changed = frame;
  changed.set(600, 44, ForegroundColour);
  EXPECT_NE(cellPicture(changed, 5, 76), CopyrightSign);
  EXPECT_NE(cellPicture(changed, 6, 76), U' ');
  // Kept up to date from the written cells, its other cells too: a pixel in the cell below
  // and left of the c's changes the c's cell.
  changed = frame;
  CellPictures pictures = cellPictures(changed);
  changed.forgetTouched();
  changed.set(593, 44, ForegroundColour);
  updateCellPictures(pictures, changed, {});
  EXPECT_EQ(pictures, cellPictures(changed));
  EXPECT_NE(pictures[cellIndex(5, 76)], CopyrightSign);
}

}  // namespace
}  // namespace syllogrid
