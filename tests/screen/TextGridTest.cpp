// The text grid: the cursor, the wrap-before rule, wrapping past column 80, scrolling of rows
// 1–24 only, and the number formats.
#include <gtest/gtest.h>

#include <string>

#include "ScreenLines.h"
#include "screen/CellReader.h"
#include "screen/Screen.h"

namespace syllogrid {
namespace {

using testing::padded;

// Rows are numbered from 1, as the cursor's are.
std::string row(const Screen& screen, int number) {
  return testing::screenRow(screen.frame(), number);
}

// Each test gets its own screen, cleared before it starts, so a row that nothing was printed on
// reads as 80 blanks.
class TextGridTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.clearScreen(); }
  Screen screen;
};

// Columns 63 to 80 hold 18 characters and the text has 20, so it moves down whole instead of being
// split, and row 5 stays blank.
TEST_F(TextGridTest, TextThatDoesNotFitStartsOnTheNextRow) {
  screen.moveCursor(5, 63);
  screen.printText("12345678901234567890", EndLine::No);
  EXPECT_EQ(row(screen, 5), padded(""));
  EXPECT_EQ(row(screen, 6), padded("12345678901234567890"));
  EXPECT_EQ(screen.cursorRow(), 6);
  EXPECT_EQ(screen.cursorColumn(), 21);
}

// Eighteen characters end exactly in column 80, the longest text that still fits from column 63.
TEST_F(TextGridTest, TextThatFitsExactlyStaysOnItsRow) {
  screen.moveCursor(5, 63);
  screen.printText("123456789012345678", EndLine::Yes);
  EXPECT_EQ(row(screen, 5), padded(std::string(62, ' ') + "123456789012345678"));
  EXPECT_EQ(screen.cursorRow(), 6);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

// Text longer than 80 characters fits on no row, so it is split where it stands: 80 characters on
// row 3 and 5 on row 4, with the cursor after them in column 6.
TEST_F(TextGridTest, TextLongerThanARowFromColumnOneWrapsPastColumn80) {
  screen.moveCursor(3, 1);
  const std::string text(85, 'a');
  screen.printText(text, EndLine::No);
  EXPECT_EQ(row(screen, 3), std::string(80, 'a'));
  EXPECT_EQ(row(screen, 4), padded("aaaaa"));
  EXPECT_EQ(screen.cursorColumn(), 6);
}

// Filling column 80 and ending the line must not each move the cursor down, or a full row would be
// followed by an empty one.
TEST_F(TextGridTest, AFullRowWithLineEndAdvancesOneRowOnly) {
  screen.moveCursor(3, 1);
  screen.printText(std::string(80, 'b'), EndLine::Yes);
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(TextGridTest, BlanksEraseOnlyTheColumnsTheyCover) {
  for (int r = 1; r <= 3; ++r) {
    screen.moveCursor(r, 1);
    screen.printText(std::string(80, '#'), EndLine::No);
  }
  screen.moveCursor(2, 1);
  screen.printText(blanks(78), EndLine::Yes);
  // Columns 79 and 80 keep their marks: ending the line does not clear the rest of the row.
  EXPECT_EQ(row(screen, 2), std::string(78, ' ') + "##");
  EXPECT_EQ(row(screen, 1), std::string(80, '#'));
}

TEST_F(TextGridTest, EndingALineInRow23MovesToRow24WithoutScrolling) {
  screen.moveCursor(1, 1);
  screen.printText("top", EndLine::No);
  screen.moveCursor(23, 1);
  screen.printText("x", EndLine::Yes);
  EXPECT_EQ(screen.cursorRow(), 24);
  // Had the screen scrolled, the text in row 1 would be gone.
  EXPECT_EQ(row(screen, 1), padded("top"));
}

TEST_F(TextGridTest, EndingALineInRow24Or25ScrollsRows1To24) {
  for (int startRow : {24, 25}) {
    // The round before has scrolled the screen, so each starting row needs a fresh one.
    screen.clearScreen();
    screen.moveCursor(1, 1);
    screen.printText("first", EndLine::No);
    screen.moveCursor(2, 1);
    screen.printText("second", EndLine::No);
    screen.moveCursor(24, 1);
    screen.printText("row24", EndLine::No);
    screen.moveCursor(25, 1);
    // Row 25 is filled without ending the line, since a line end there would scroll before the
    // step under test.
    screen.printText("row25", EndLine::No);
    screen.moveCursor(startRow, 70);
    // The empty text prints nothing, so the line end alone causes the scroll.
    screen.printText("", EndLine::Yes);
    EXPECT_EQ(row(screen, 1), padded("second")) << "from row " << startRow;
    // Each of rows 1 to 24 moves up by one and row 24 comes in blank, while row 25 keeps its text.
    // From either starting row the cursor ends at row 24, column 1.
    EXPECT_EQ(row(screen, 23), padded("row24")) << "from row " << startRow;
    EXPECT_EQ(row(screen, 24), padded("")) << "from row " << startRow;
    EXPECT_EQ(row(screen, 25), padded("row25")) << "from row " << startRow;
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
  }
}

TEST_F(TextGridTest, PrintedCharactersRepaintTheirWholeCell) {
  screen.setPoint({4, 4});
  // A fill with no border in its way lights the whole screen, so the printed cells can read as
  // characters only if their unlit pixels are painted too. The third cell stays solid and reads as
  // no character.
  screen.fill(1, 1);
  screen.moveCursor(1, 1);
  screen.printText(" x", EndLine::No);
  EXPECT_EQ(readCell(screen.frame(), 1, 1), ' ');
  EXPECT_EQ(readCell(screen.frame(), 1, 2), 'x');
  EXPECT_EQ(readCell(screen.frame(), 1, 3), std::nullopt);
}

TEST_F(TextGridTest, ClearScreenBlanksEveryPixelAndHomesTheCursor) {
  // The last cell lies in row 25, which scrolling leaves alone, so this shows that clearing covers
  // that row as well.
  screen.moveCursor(25, 80);
  screen.printText("z", EndLine::No);
  screen.clearScreen();
  std::string blankScreen;
  for (int r = 1; r <= TextRows; ++r) blankScreen += std::string(80, ' ') + "\n";
  EXPECT_EQ(screenText(screen.frame()), blankScreen);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(NumberFormatTest, IntegersHaveASignPositionAndATrailingBlank) {
  struct Case {
    int value;
    const char* text;
  };
  // A number that is not negative gets a blank where the minus sign would stand. The last two
  // values are the limits of a 16-bit integer.
  const Case cases[] = {
      {5, " 5 "}, {-3, "-3 "}, {0, " 0 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
  for (const Case& c : cases) EXPECT_EQ(formatInteger(c.value), c.text) << c.value;
}

TEST(NumberFormatTest, Number3RoundsHalvesAwayFromZeroAndMarksWideNumbers) {
  struct Case {
    double value;
    const char* text;
  };
  // The width is judged after rounding: 999.4 fits as 999, but 999.5 becomes 1000 and gets the
  // percent sign. The minus sign counts too, so -100 is too wide. 0.49999999999999994 is the
  // largest double below one half; adding 0.5 to it gives exactly 1, so rounding by adding a half
  // and cutting off would print 1. Its negative must print as 0 without a sign.
  const Case cases[] = {{0.0, "  0"},
                        {12.5, " 13"},
                        {100.0, "100"},
                        {1000.0, "%1000"},
                        {60.0, " 60"},
                        {66.666, " 67"},
                        {-3.0, " -3"},
                        {-0.5, " -1"},
                        {-12.5, "-13"},
                        {-100.0, "%-100"},
                        {999.4, "999"},
                        {999.5, "%1000"},
                        {0.49999999999999994, "  0"},
                        {-0.49999999999999994, "  0"},
                        {2.5, "  3"},
                        {-2.5, " -3"},
                        {1e300, "inf"},
                        {-1e300, "%-inf"}};
  for (const Case& c : cases) EXPECT_EQ(formatNumber3(c.value), c.text) << c.value;
}

TEST_F(TextGridTest, PrintNumber3DoesNotEndTheLine) {
  screen.moveCursor(4, 10);
  screen.printNumber3(12.5);
  screen.printText("%", EndLine::No);
  // The number takes columns 10 to 12, its leading blank included, and the percent sign follows
  // directly in column 13.
  EXPECT_EQ(row(screen, 4), padded(std::string(9, ' ') + " 13%"));
}

}  // namespace
}  // namespace syllogrid
