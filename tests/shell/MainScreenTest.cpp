// The main screen at start-up: its text rows, the pixels of its circles and frame, and what
// drawMainScreen resets and keeps.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "ScreenLines.h"
#include "frontends/headless/ScriptedRun.h"
#include "screen/CellReader.h"
#include "shell/MainScreen.h"

namespace syllogrid {
namespace {

using testing::lines;

// Cells that the circles or the frame pass through read as '#', even where a flat stretch of
// arc looks exactly like a glyph ('-' or '_'): only what was printed reads as text, and every
// text stands in its own cell.
const std::vector<std::string> FreshMainScreen = {
    "################################################################################",
    "#                   ##################                       #                 #",
    "#                S ##     ## ##      ##P                     #  SYLLOGRID 2.1  #",
    "#                 ##      ######      #                      #                 #",
    "#                 ##   ####   #####   #                      #  Syllogrid ###  #",
    "#                  #####   ####   #####                      #             #   #",
    "#                    ###############                         #  December 2000  #",
    "#                     ###        ##                          #                 #",
    "#                       ##########                           #        By       #",
    "#                                                            #  Syllogrid Team #",
    "#                           M                                #                 #",
    "################################################################################",
    "A=MaP   B=PaM   C=MiP   D=PiM   E=MeP   F=PeM   G=MoP   H=PoM                   ",
    "I=MaS   J=SaM   K=MiS   L=SiM   M=MeS   N=SeM   O=MoS   P=SoM                   ",
    "                                                                                ",
    "S=Start Over        R=Review All Venn Diagrams         Q=Quit                   ",
    "                                                                                ",
    "               T=Test Your Venn Diagramming Skills                              ",
    "                                                                                ",
    "To diagram the premises of a syllogism select from letters A through P.         ",
    "NOTE: If there are one universal and one particular premise in the              ",
    "      syllogism then select the universal premise first.                        ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
};

TEST(MainScreenTest, FreshStartShowsTheDiagramTitleBlockAndFullMenu) {
  ScriptedRun run({});
  const std::vector<std::string> shown = lines(run.text());
  ASSERT_EQ(shown.size(), FreshMainScreen.size());
  for (std::size_t row = 0; row < shown.size(); ++row) {
    EXPECT_EQ(shown[row], FreshMainScreen[row]) << "row " << row + 1;
  }
  EXPECT_FALSE(run.ended());
  EXPECT_EQ(run.state().tutorMode, TutorMode::Free);
  EXPECT_EQ(run.state().titleText, "SYLLOGRID 2.1");
  EXPECT_EQ(run.state().releaseText, "December 2000");
}

// Draws only the circles and boxes of the main screen, as the graphics operations give them.
Screen circlesAndFrame() {
  Screen screen;
  screen.clearScreen();
  for (Point centre : {Point{200, 30}, Point{230, 50}, Point{260, 30}}) {
    screen.setPoint(centre);
    screen.drawCircle(50, 1);
  }
  screen.drawBox({0, 0}, {639, 90}, 1);
  screen.drawBox({0, 0}, {495, 90}, 1);
  screen.setPoint({602, 36});
  screen.drawCircle(9, 1);
  return screen;
}

TEST(MainScreenTest, PixelsOutsideTextCellsAreExactlyTheCirclesAndFrame) {
  ScriptedRun run({});
  Screen expected = circlesAndFrame();
  // The notice label's "c" shares its cell with the small circle drawn over it.
  Screen noticeLetter;
  noticeLetter.clearScreen();
  noticeLetter.moveCursor(5, 76);
  noticeLetter.printText("c", EndLine::No);
  for (int row = 1; row <= TextRows; ++row) {
    for (int column = 1; column <= TextColumns; ++column) {
      // A cell that shows a printed character other than a stretch of line is a text cell.
      const std::optional<char> cell = readCell(run.frame(), row, column);
      const bool printed = cell && *cell != ' ' && readCell(expected.frame(), row, column) != cell;
      if (printed) continue;
      for (int y = (row - 1) * 8; y < row * 8; ++y) {
        for (int x = (column - 1) * 8; x < column * 8; ++x) {
          const Colour want = expected.frame().at(x, y) | noticeLetter.frame().at(x, y);
          ASSERT_EQ(run.frame().at(x, y), want) << "pixel " << x << "," << y;
        }
      }
    }
  }
}

TEST(MainScreenTest, TextsCoverNoPixelOfTheCirclesOrBoxes) {
  ScriptedRun run({});
  const Screen lineArt = circlesAndFrame();
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      if (lineArt.frame().at(x, y) == 1) {
        // The small circle deliberately rings the notice label's last letter.
        const bool noticeCircle = x >= 592 && x <= 612 && y >= 31 && y <= 41;
        if (!noticeCircle) {
          ASSERT_EQ(run.frame().at(x, y), 1) << "pixel " << x << "," << y;
        }
      }
    }
  }
}

TEST(MainScreenTest, DiagramPointsAreBackgroundAndLinePointsAreBlue) {
  ScriptedRun run({});
  const Point background[] = {{200, 30}, {260, 30}, {230, 50}, {245, 25}, {220, 45},
                              {240, 45}, {230, 45}, {220, 46}, {240, 46}, {230, 46}};
  for (Point p : background) EXPECT_EQ(run.frame().at(p), 0) << p.x << "," << p.y;
  for (Point p : {Point{230, 47}, Point{229, 46}, Point{231, 46}}) {
    EXPECT_EQ(run.frame().at(p), 1) << p.x << "," << p.y;
  }
}

TEST(MainScreenTest, GuidedModeShowsOnlyTheLetterLines) {
  ScriptedRun run({});
  Tutor& tutor = run.tutor();
  tutor.state.tutorMode = TutorMode::Guided;
  tutor.state.correctCount = 3;
  tutor.state.attemptCount = 5;
  drawMainScreen(tutor);
  const std::vector<std::string> shown = lines(run.text());
  EXPECT_EQ(shown[12], FreshMainScreen[12]);
  EXPECT_EQ(shown[13], FreshMainScreen[13]);
  for (int row = 15; row <= 25; ++row) EXPECT_EQ(shown[row - 1], std::string(80, ' ')) << row;
  EXPECT_EQ(tutor.screen.cursorRow(), 16);
  EXPECT_EQ(tutor.screen.cursorColumn(), 1);
  EXPECT_EQ(tutor.state.tutorMode, TutorMode::Guided);
  EXPECT_EQ(tutor.state.correctCount, 3);
  EXPECT_EQ(tutor.state.attemptCount, 5);
}

TEST(MainScreenTest, ResetsTheEntryAndKeepsEverythingElse) {
  ScriptedRun run({});
  Tutor& tutor = run.tutor();
  TutorState& state = tutor.state;
  state.entryState = EntryState::MajorUniversal;
  state.premiseCount = 1;
  state.universalKind = UniversalKind::MajorAffirmative;
  state.recordedKinds = {UniversalKind::MajorAffirmative, UniversalKind::MinorNegative};
  state.majorPremiseText = " All M are P";
  state.keyText = "x";
  state.currentForm = 12;
  state.firstCode = 3;
  state.secondCode = 11;
  drawMainScreen(tutor);
  const Framebuffer once = tutor.screen.frame();
  drawMainScreen(tutor);
  EXPECT_EQ(tutor.screen.frame(), once);
  EXPECT_EQ(state.entryState, EntryState::Empty);
  EXPECT_EQ(state.premiseCount, 0);
  EXPECT_EQ(state.universalKind, UniversalKind::None);
  EXPECT_EQ(state.recordedKinds, (RecordedKinds{UniversalKind::None, UniversalKind::None}));
  EXPECT_EQ(state.majorPremiseText, " All M are P");
  EXPECT_EQ(state.keyText, "x");
  EXPECT_EQ(state.currentForm, 12);
  EXPECT_EQ(state.firstCode, 3);
  EXPECT_EQ(state.secondCode, 11);
}

// Drawn again over a screen that showed it, with whatever was drawn over it since, the main
// screen is the one a fresh start draws, and only the cells that differ from what the screen
// showed count as written.
TEST(MainScreenTest, DrawnAgainOverItselfItIsAsFreshAndTouchesOnlyTheCellsThatDiffer) {
  struct Case {
    std::deque<std::string> keys;
    Reading reading;
  };
  const std::vector<Case> cases = {
      {{}, Reading::Traditional},         {{"A"}, Reading::Traditional},
      {{"A", "K"}, Reading::Traditional}, {{"E", "O"}, Reading::Traditional},
      {{"D", "L"}, Reading::Boolean},     {{"I"}, Reading::Boolean},
  };
  for (const Case& c : cases) {
    const TutorOptions options{0U, c.reading};
    SCOPED_TRACE(::testing::PrintToString(std::vector<std::string>(c.keys.begin(), c.keys.end())));
    ScriptedRun fresh({}, options);
    ScriptedRun run(c.keys, options);
    Screen& screen = run.tutor().screen;
    const Framebuffer before = screen.frame();
    screen.forgetTouched();
    drawMainScreen(run.tutor());
    const Framebuffer& after = screen.frame();
    EXPECT_EQ(after, fresh.frame());
    for (int cell = 0; cell < CellCount; ++cell) {
      const bool differs =
          before.cellRows(cell) != after.cellRows(cell) || !sameRecord(before, after, cell);
      EXPECT_EQ(after.touched().contains(cell), differs) << "cell " << cell;
    }
  }
}

// A clear between two drawings leaves nothing of what was there: each drawing of the main
// screen, over itself or over a cleared screen, is the fresh one.
TEST(MainScreenTest, AClearInBetweenLeavesNothingOfTheScreenBefore) {
  ScriptedRun fresh({});
  ScriptedRun run({"A", "K"});
  Screen& screen = run.tutor().screen;
  // The shaded pixels, which a fresh main screen does not show.
  std::vector<Point> shaded;
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const Point point{x, y};
      if (screen.readPixel(point) == ShadeColour) shaded.push_back(point);
    }
  }
  ASSERT_FALSE(shaded.empty());
  screen.clearScreen();
  screen.moveCursor(2, 2);
  screen.printText("xyz", EndLine::No);
  // Read before anything looked at the whole frame: what was there is gone.
  for (const Point& point : shaded) ASSERT_EQ(screen.readPixel(point), BackgroundColour);
  drawMainScreen(run.tutor());
  EXPECT_EQ(screen.frame(), fresh.frame());
  drawMainScreen(run.tutor());
  EXPECT_EQ(screen.frame(), fresh.frame());
}

}  // namespace
}  // namespace syllogrid
