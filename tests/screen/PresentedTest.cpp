// Whether the frame changed since it was last presented: the screen keeps a small copy of
// what it presented, and every kind of cell must compare exactly against it.
#include <gtest/gtest.h>

#include "screen/FrontEnd.h"
#include "screen/Keyboard.h"
#include "screen/Screen.h"

namespace syllogrid {
namespace {

void plotAt(Screen& screen, int x, int y, Colour colour) {
  screen.setPoint({x, y});
  screen.plot(colour);
}

// Presents whatever changed and tells whether anything had.
bool presentIfChanged(Screen& screen) {
  const bool changed = screen.changedSincePresent();
  if (changed) screen.markPresented();
  return changed;
}

TEST(PresentedTest, ABlankScreenIsUnchangedUntilItIsDrawnOn) {
  // Nothing presented counts as blank, as a new screen is.
  Screen screen;
  EXPECT_FALSE(presentIfChanged(screen));
  plotAt(screen, 3, 3, 5);
  EXPECT_TRUE(presentIfChanged(screen));
  EXPECT_FALSE(presentIfChanged(screen));
}

TEST(PresentedTest, PixelsPaintedBackAsPresentedAreNoChangeAndEveryBitCounts) {
  Screen screen;
  plotAt(screen, 10, 10, 2);
  plotAt(screen, 11, 10, 3);
  ASSERT_TRUE(presentIfChanged(screen));
  plotAt(screen, 10, 10, 7);
  plotAt(screen, 11, 10, 8);
  plotAt(screen, 10, 10, 2);
  plotAt(screen, 11, 10, 3);
  EXPECT_FALSE(screen.changedSincePresent());
  EXPECT_TRUE(screen.frame().touched().empty());
  plotAt(screen, 10, 10, 18);  // a colour number with the same low four bits as 2
  EXPECT_TRUE(screen.changedSincePresent());
}

TEST(PresentedTest, EachPixelOfAManyColouredCellCounts) {
  // Cells that become plain, many-coloured and plain again, in turn, so that the rows of one
  // are kept where another's were.
  Screen screen;
  for (int round = 0; round < 3; ++round) {
    const int left = 8 * round;
    for (int x = 0; x < CellSize; ++x) plotAt(screen, left + x, x, static_cast<Colour>(x + 8));
    ASSERT_TRUE(presentIfChanged(screen)) << round;
    for (int x = 0; x < CellSize; ++x) {
      for (const Colour other : {Colour{0}, Colour{15}, Colour{static_cast<Colour>(x + 8)}}) {
        plotAt(screen, left + x, x, other);
        EXPECT_EQ(screen.changedSincePresent(), other != x + 8) << round << " " << x;
        plotAt(screen, left + x, x, static_cast<Colour>(x + 8));
      }
    }
    for (int x = 0; x < CellSize; ++x) plotAt(screen, left + x, x, BackgroundColour);
    ASSERT_TRUE(presentIfChanged(screen)) << round;
  }
  // A plain cell of another colour than the background.
  screen.drawBox({80, 8}, {87, 15}, 4);
  EXPECT_TRUE(presentIfChanged(screen));
  plotAt(screen, 83, 11, 5);
  EXPECT_TRUE(presentIfChanged(screen));
  plotAt(screen, 83, 11, 4);
  EXPECT_TRUE(presentIfChanged(screen));
}

TEST(PresentedTest, ARecordWrittenDifferentlyOverTheSamePixelsIsAChange) {
  Screen screen;
  screen.moveCursor(1, 1);
  screen.printText(" ", EndLine::No);  // a blank: the same pixels, now a printed character
  EXPECT_TRUE(presentIfChanged(screen));
  screen.moveCursor(1, 1);
  screen.printText(" ", EndLine::No);
  EXPECT_FALSE(presentIfChanged(screen));

  // A figure, then the same pixels standing for another character, then no figure at all.
  screen.startFigure();
  plotAt(screen, 100, 50, 3);
  screen.finishFigure('S', {100, 50});
  EXPECT_TRUE(presentIfChanged(screen));
  screen.startFigure();
  plotAt(screen, 100, 50, 3);
  screen.finishFigure('S', {100, 50});
  EXPECT_FALSE(presentIfChanged(screen));
  screen.startFigure();
  plotAt(screen, 100, 50, 3);
  screen.finishFigure('P', {100, 50});
  EXPECT_TRUE(presentIfChanged(screen));
  screen.clearScreen();
  EXPECT_TRUE(presentIfChanged(screen));
  EXPECT_FALSE(presentIfChanged(screen));
}

// A front end that counts its presents and the cells each was given to look at.
class CountingFrontEnd : public FrontEnd {
 public:
  explicit CountingFrontEnd(Presenting mode) : mode_(mode) {}
  void present(const Framebuffer& frame) override {
    ++presents;
    cells = 0;
    frame.touched().forEach([&](int) { ++cells; });
  }
  Presenting presenting() const override { return mode_; }
  std::string pollKey() override { return "x"; }
  TimeOfDay timeOfDay() override { return TimeOfDay(0); }
  int presents = 0;
  int cells = 0;

 private:
  Presenting mode_;
};

// A front end that compares for itself is given every frame a cell was written in, painted
// back or not; one that asks for changed frames only those that differ. Both are given the
// cells written since the last present, and pixels set to the colour they have count for neither.
TEST(PresentedTest, AFrontEndIsGivenTheFramesItAsksFor) {
  struct Case {
    Presenting mode;
    int presentsAfterPaintingBack;
  };
  for (const Case& c : {Case{Presenting::Changed, 1}, Case{Presenting::Written, 2}}) {
    Screen screen;
    CountingFrontEnd frontEnd(c.mode);
    plotAt(screen, 10, 10, 2);
    plotAt(screen, 20, 10, 2);
    pollKey(screen, frontEnd);
    EXPECT_EQ(frontEnd.presents, 1);
    plotAt(screen, 10, 10, 5);
    plotAt(screen, 10, 10, 2);
    pollKey(screen, frontEnd);
    EXPECT_EQ(frontEnd.presents, c.presentsAfterPaintingBack);
    plotAt(screen, 20, 10, 2);
    pollKey(screen, frontEnd);
    EXPECT_EQ(frontEnd.presents, c.presentsAfterPaintingBack);
    plotAt(screen, 20, 10, 4);
    pollKey(screen, frontEnd);
    EXPECT_EQ(frontEnd.presents, c.presentsAfterPaintingBack + 1);
    EXPECT_EQ(frontEnd.cells, 1);
  }
}

}  // namespace
}  // namespace syllogrid
