// Tests of the 8x8 font as printing shows it: what a byte without a glyph prints as, and the
// properties of the glyphs that the text dump, the terminal front end and the diagrams rely
// on. Every glyph is looked at in the cell that printing painted.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "screen/CellReader.h"
#include "screen/Font.h"
#include "screen/Screen.h"

namespace syllogrid {
namespace {

using CellPicture = std::array<std::string, CellSize>;

std::string describe(char c) {
  return "character code " + std::to_string(static_cast<int>(static_cast<unsigned char>(c)));
}

// The cell at row 1, column 1 after printing `c` there on a clear screen, '#' for colour 1
// and '.' for colour 0, with the character the screen recorded for it.
struct PrintedCell {
  CellPicture picture;
  std::optional<char> character;
};

PrintedCell printAlone(char c) {
  Screen screen;
  screen.clearScreen();
  screen.printText(std::string(1, c), EndLine::No);
  PrintedCell printed;
  for (int y = 0; y < CellSize; ++y) {
    for (int x = 0; x < CellSize; ++x) {
      const Colour colour = screen.readPixel({x, y});
      printed.picture[static_cast<std::size_t>(y)] += colour == ForegroundColour ? '#' : '.';
    }
  }
  printed.character = readCell(screen.frame(), 1, 1);
  return printed;
}

TEST(FontTest, AByteWithoutAGlyphPrintsAsTheQuestionMark) {
  // clang-format off
  const CellPicture questionMark = {
      "..###...",
      ".#...#..",
      ".....#..",
      "....#...",
      "...#....",
      "........",
      "...#....",
      "........",
  };
  // clang-format on
  const char cases[] = {'\0', '\t', '\n', '\x1F', '\x7F', '\x80', '\xE9', '\xFF', '?'};
  for (char c : cases) {
    const PrintedCell printed = printAlone(c);
    EXPECT_EQ(printed.picture, questionMark) << describe(c);
    EXPECT_EQ(printed.character, '?') << describe(c);
  }
}

TEST(FontTest, EveryPrintableCharacterReadsBackAsItself) {
  for (int code = FirstGlyphCode; code <= LastGlyphCode; ++code) {
    const char c = static_cast<char>(code);
    EXPECT_EQ(printAlone(c).character, c) << "'" << c << "' " << describe(c);
  }
}

TEST(FontTest, HyphensJoinIntoOneUnbrokenLine) {
  Screen screen;
  screen.clearScreen();
  screen.printText("---", EndLine::No);
  int fullRows = 0;
  for (int y = 0; y < CellSize; ++y) {
    int lit = 0;
    for (int x = 0; x < 3 * CellSize; ++x) lit += screen.readPixel({x, y}) == ForegroundColour;
    if (lit == 3 * CellSize) {
      ++fullRows;
    } else {
      EXPECT_EQ(lit, 0) << "pixel row " << y << ": the hyphen is a single line";
    }
  }
  EXPECT_EQ(fullRows, 1);
}

TEST(FontTest, OnlyDescendersUseTheBottomRow) {
  const std::string descenders = "gjpqy,;_|";
  for (int code = FirstGlyphCode; code <= LastGlyphCode; ++code) {
    const char c = static_cast<char>(code);
    const bool usesBottomRow = printAlone(c).picture[CellSize - 1] != "........";
    EXPECT_EQ(usesBottomRow, descenders.find(c) != std::string::npos)
        << "'" << c << "' " << describe(c);
  }
}

TEST(FontTest, DiagramMarkIsASymmetricSmallX) {
  // The mark sits inside diagram regions, so it must read the same from every side.
  const CellPicture x = printAlone('x').picture;
  const auto lit = [&](int row, int column) {
    return x[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#';
  };
  int top = CellSize, bottom = -1, left = CellSize, right = -1;
  for (int row = 0; row < CellSize; ++row) {
    for (int column = 0; column < CellSize; ++column) {
      if (lit(row, column)) {
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        left = std::min(left, column);
        right = std::max(right, column);
      }
    }
  }
  ASSERT_LE(top, bottom);
  EXPECT_GT(top, 0) << "the mark is smaller than a capital";
  EXPECT_EQ(bottom - top, right - left) << "the mark is as wide as it is tall";
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      EXPECT_EQ(lit(row, column), lit(top + bottom - row, column))
          << "row " << row << ", column " << column << " mirrors top to bottom";
      EXPECT_EQ(lit(row, column), lit(row, left + right - column))
          << "row " << row << ", column " << column << " mirrors left to right";
    }
  }
}

}  // namespace
}  // namespace syllogrid
