// The painter's bytes: UTF-8, and each control sequence in its shortest form.
#include <gtest/gtest.h>

#include <string>

#include "frontends/terminal/CellPictures.h"
#include "frontends/terminal/EscapeSequences.h"

namespace syllogrid {
namespace {

TEST(Utf8, CodePointsOfEveryLength) {
  struct Case {
    char32_t codePoint;
    std::string bytes;
  };
  const Case cases[] = {
      {U'A', "A"},
      {U'\u00e9', "\xc3\xa9"},
      {FullBlock, "\xe2\x96\x88"},
      {BrailleBlank + 0xFF, "\xe2\xa3\xbf"},
      {U'\U0001F642', "\xf0\x9f\x99\x82"},
  };
  for (const Case& c : cases) {
    std::string out;
    appendUtf8(out, c.codePoint);
    EXPECT_EQ(out, c.bytes) << "U+" << std::hex << static_cast<std::uint32_t>(c.codePoint);
  }
}

TEST(EscapeSequences, EachHasItsShortestForm) {
  struct Case {
    std::string sequence;
    std::string expected;
  };
  const Case cases[] = {
      {cursorPosition(1, 1), "\x1b[H"},
      {cursorPosition(5, 1), "\x1b[5H"},
      {cursorPosition(1, 7), "\x1b[1;7H"},
      {cursorPosition(13, 80), "\x1b[13;80H"},
      {cursorPosition(100, 120), "\x1b[100;120H"},
      {cursorForward(1), "\x1b[C"},
      {cursorForward(9), "\x1b[9C"},
      {cursorForward(68), "\x1b[68C"},
      {eraseCharacters(1), "\x1b[X"},
      {eraseCharacters(10), "\x1b[10X"},
      {eraseCharacters(80), "\x1b[80X"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.sequence, c.expected);
}

// The painter chooses between ways of writing a row by these lengths alone: a wrong one
// would make it write more than it needs, and nothing else would show it.
TEST(EscapeSequences, LengthsAreThoseOfTheSequences) {
  for (int row = 1; row <= 120; ++row) {
    for (int column = 1; column <= 320; ++column) {
      ASSERT_EQ(cursorPositionLength(row, column), cursorPosition(row, column).size())
          << "row " << row << ", column " << column;
    }
  }
  for (int count = 1; count <= 1000; ++count) {
    ASSERT_EQ(countedLength(count), cursorForward(count).size()) << count;
    ASSERT_EQ(countedLength(count), eraseCharacters(count).size()) << count;
  }
  for (const char32_t c : {U'A', U'\u00e9', U'\u2588', U'\U0001F642', U'\u07ff', U'\u0800'}) {
    std::string out;
    appendUtf8(out, c);
    EXPECT_EQ(utf8Length(c), out.size()) << "U+" << std::hex << static_cast<std::uint32_t>(c);
  }
}

}  // namespace
}  // namespace syllogrid
