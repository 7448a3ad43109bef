// Which character stands for a cell: the character put there while it still shows, else a
// picture of its pixels in the terminal's style.
#include <gtest/gtest.h>

#include <functional>

#include "frontends/terminal/CellPictures.h"
#include "screen/Font.h"

namespace syllogrid {
namespace {

void setCellPixel(Framebuffer& frame, int row, int column, int x, int y, Colour colour) {
  frame.set((column - 1) * CellSize + x, (row - 1) * CellSize + y, colour);
}

void paintGlyph(Framebuffer& frame, int row, int column, char c) {
  const Glyph& glyph = FontGlyphs[static_cast<std::size_t>(c - FirstGlyphCode)];
  for (int y = 0; y < CellSize; ++y) {
    for (int x = 0; x < CellSize; ++x) {
      if ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) {
        setCellPixel(frame, row, column, x, y, ForegroundColour);
      }
    }
  }
}

void printGlyph(Framebuffer& frame, int row, int column, char c) {
  paintGlyph(frame, row, column, c);
  frame.recordPrinted(cellIndex(row, column), c);
}

TEST(CellPicture, PrintedCellsAreTheirCharactersAndOtherCellsArePictures) {
  struct Case {
    const char* name;
    std::function<void(Framebuffer&)> draw;
    char32_t expected;
  };
  const Case cases[] = {
      {"background only", [](Framebuffer&) {}, U' '},
      {"a printed letter", [](Framebuffer& f) { printGlyph(f, 4, 7, 'K'); }, U'K'},
      {"a printed hyphen", [](Framebuffer& f) { printGlyph(f, 4, 7, '-'); }, U'-'},
      {"a letter's pixels, never printed", [](Framebuffer& f) { paintGlyph(f, 4, 7, 'K'); },
       BrailleBlank + 0xEF},
      {"a hyphen's pixels, never printed", [](Framebuffer& f) { paintGlyph(f, 4, 7, '-'); },
       BrailleBlank + 0x02 + 0x10},
      {"a printed letter with a pixel gone",
       [](Framebuffer& f) {
         printGlyph(f, 4, 7, '-');
         setCellPixel(f, 4, 7, 0, 3, 0);
       },
       BrailleBlank + 0x02 + 0x10},
      {"a printed letter drawn over in another colour",
       [](Framebuffer& f) {
         printGlyph(f, 4, 7, 'I');
         setCellPixel(f, 4, 7, 0, 0, 7);
       },
       BrailleBlank + 0x01 + 0x08 + 0x02 + 0x04 + 0x40 + 0x80},
      {"a printed letter whose pixels were cleared",
       [](Framebuffer& f) {
         printGlyph(f, 4, 7, 'K');
         for (int y = 0; y < 8; ++y)
           for (int x = 0; x < 8; ++x) setCellPixel(f, 4, 7, x, y, 0);
       },
       U' '},
      {"colour 7 only looks empty", [](Framebuffer& f) { setCellPixel(f, 4, 7, 3, 3, 7); }, U' '},
      {"top-left pixel is dot 1", [](Framebuffer& f) { setCellPixel(f, 4, 7, 0, 0, 1); },
       BrailleBlank + 0x01},
      {"bottom-right pixel is dot 8", [](Framebuffer& f) { setCellPixel(f, 4, 7, 7, 7, 1); },
       BrailleBlank + 0x80},
      {"pixel (4,2) is dot 5", [](Framebuffer& f) { setCellPixel(f, 4, 7, 4, 2, 1); },
       BrailleBlank + 0x10},
      {"pixel (3,5) is dot 3", [](Framebuffer& f) { setCellPixel(f, 4, 7, 3, 5, 1); },
       BrailleBlank + 0x04},
      {"pixel (1,6) is dot 7", [](Framebuffer& f) { setCellPixel(f, 4, 7, 1, 6, 1); },
       BrailleBlank + 0x40},
      {"a letter with one pixel more",
       [](Framebuffer& f) {
         paintGlyph(f, 4, 7, 'I');
         setCellPixel(f, 4, 7, 0, 7, 1);
       },
       BrailleBlank + 0x01 + 0x08 + 0x02 + 0x04 + 0x40 + 0x80},
      {"every pixel in colour 1",
       [](Framebuffer& f) {
         for (int y = 0; y < 8; ++y)
           for (int x = 0; x < 8; ++x) setCellPixel(f, 4, 7, x, y, 1);
       },
       FullBlock},
      {"all but one pixel in colour 1 lights every dot",
       [](Framebuffer& f) {
         for (int y = 0; y < 8; ++y)
           for (int x = 0; x < 8; ++x) setCellPixel(f, 4, 7, x, y, x == 5 && y == 5 ? 0 : 1);
       },
       BrailleBlank + 0xFF},
      {"other colours than 1 are no ink",
       [](Framebuffer& f) {
         setCellPixel(f, 4, 7, 0, 0, 4);
         setCellPixel(f, 4, 7, 7, 0, 1);
       },
       BrailleBlank + 0x08},
  };
  for (const Case& c : cases) {
    Framebuffer frame;
    c.draw(frame);
    EXPECT_EQ(static_cast<std::uint32_t>(cellPicture(frame, 4, 7)),
              static_cast<std::uint32_t>(c.expected))
        << c.name;
  }
}

// The same pixels in each of the three styles: braille, block elements and ASCII.
TEST(CellPicture, EachStyleDrawsTheLitQuarters) {
  struct Case {
    const char* name;
    std::function<void(Framebuffer&)> draw;
    char32_t braille, blocks, ascii;
  };
  auto fillPart = [](Framebuffer& f, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) setCellPixel(f, 4, 7, x, y, 1);
  };
  const Case cases[] = {
      {"nothing", [](Framebuffer&) {}, U' ', U' ', U' '},
      {"a flat line in the top half", [&](Framebuffer& f) { fillPart(f, 0, 3, 7, 3); },
       BrailleBlank + 0x12, U'\u2580', U'-'},
      {"a flat line in the bottom half", [&](Framebuffer& f) { fillPart(f, 0, 6, 7, 6); },
       BrailleBlank + 0xC0, U'\u2584', U'_'},
      {"the left half", [&](Framebuffer& f) { fillPart(f, 0, 0, 3, 7); }, BrailleBlank + 0x47,
       U'\u258C', U'|'},
      {"the right half", [&](Framebuffer& f) { fillPart(f, 4, 0, 7, 7); }, BrailleBlank + 0xB8,
       U'\u2590', U'|'},
      {"one pixel at the bottom left", [&](Framebuffer& f) { fillPart(f, 1, 7, 1, 7); },
       BrailleBlank + 0x40, U'\u2584', U'.'},
      {"a rising diagonal",
       [&](Framebuffer& f) {
         for (int i = 0; i < 8; ++i) setCellPixel(f, 4, 7, i, 7 - i, 1);
       },
       BrailleBlank + 0x40 + 0x04 + 0x10 + 0x08, U'\u2592', U'/'},
      {"a falling diagonal",
       [&](Framebuffer& f) {
         for (int i = 0; i < 8; ++i) setCellPixel(f, 4, 7, i, i, 1);
       },
       BrailleBlank + 0x01 + 0x02 + 0x20 + 0x80, U'\u2592', U'\\'},
      {"everything", [&](Framebuffer& f) { fillPart(f, 0, 0, 7, 7); }, FullBlock, FullBlock, U'#'},
      {"three quarters",
       [&](Framebuffer& f) {
         fillPart(f, 0, 0, 7, 3);
         fillPart(f, 0, 4, 3, 7);
       },
       BrailleBlank + 0x5F, FullBlock, U'#'},
  };
  for (const Case& c : cases) {
    Framebuffer frame;
    c.draw(frame);
    EXPECT_EQ(static_cast<std::uint32_t>(cellPicture(frame, 4, 7, PictureStyle::Braille)),
              static_cast<std::uint32_t>(c.braille))
        << c.name;
    EXPECT_EQ(static_cast<std::uint32_t>(cellPicture(frame, 4, 7, PictureStyle::Blocks)),
              static_cast<std::uint32_t>(c.blocks))
        << c.name;
    EXPECT_EQ(static_cast<std::uint32_t>(cellPicture(frame, 4, 7, PictureStyle::Ascii)),
              static_cast<std::uint32_t>(c.ascii))
        << c.name;
  }
}

}  // namespace
}  // namespace syllogrid
