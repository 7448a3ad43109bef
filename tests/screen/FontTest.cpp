// Tests of the 8x8 font: how characters find their glyphs, and the properties of
// the glyphs that the text dump, the terminal front end and the diagrams rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "screen/Font.h"

namespace syllogrid {
namespace {

std::string describe(char c) {
  return "character code " + std::to_string(static_cast<int>(static_cast<unsigned char>(c)));
}

TEST(FontTest, GlyphForShowsAnyOtherByteAsTheQuestionMark) {
  const char cases[] = {'\0', '\t', '\n', '\x1F', '\x7F', '\x80', '\xE9', '\xFF'};
  const Glyph& questionMark = FontGlyphs['?' - FirstGlyphCode];
  for (char c : cases) {
    EXPECT_EQ(&glyphFor(c), &questionMark) << describe(c);
  }
}

TEST(FontTest, HyphensJoinIntoOneUnbrokenLine) {
  const Glyph& hyphen = glyphFor('-');
  int fullRows = 0;
  for (std::uint8_t row : hyphen) {
    if (row == 0xFF) {
      ++fullRows;
    } else {
      EXPECT_EQ(row, 0) << "the hyphen is a single line";
    }
  }
  EXPECT_EQ(fullRows, 1);
}

TEST(FontTest, OnlyDescendersUseTheBottomRow) {
  const std::string descenders = "gjpqy,;_|";
  for (int code = FirstGlyphCode; code <= LastGlyphCode; ++code) {
    const char c = static_cast<char>(code);
    const bool usesBottomRow = glyphFor(c)[GlyphSize - 1] != 0;
    EXPECT_EQ(usesBottomRow, descenders.find(c) != std::string::npos)
        << "'" << c << "' " << describe(c);
  }
}

TEST(FontTest, DiagramMarkIsASymmetricSmallX) {
  // The mark sits inside diagram regions, so it must read the same from every side.
  const Glyph& x = glyphFor('x');
  const auto lit = [&](int row, int column) {
    return (x[static_cast<std::size_t>(row)] & (0x80 >> column)) != 0;
  };
  int top = GlyphSize, bottom = -1, left = GlyphSize, right = -1;
  for (int row = 0; row < GlyphSize; ++row) {
    for (int column = 0; column < GlyphSize; ++column) {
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
