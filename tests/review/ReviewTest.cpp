// Tests of the review: the walk order of the 64 pairs, the counter and help line shown at
// each wait, the keys that the wait takes, and the three ways the walk ends.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ScreenLines.h"
#include "app/RunTutor.h"
#include "frontends/headless/HeadlessFrontEnd.h"
#include "frontends/headless/ScriptedRun.h"
#include "review/Review.h"
#include "screen/CellReader.h"
#include "shell/MainScreen.h"

namespace syllogrid {
namespace {

// The headless front end, with a look at the tutor before each poll is answered.
class ObservedFrontEnd : public HeadlessFrontEnd {
 public:
  std::string pollKey() override {
    if (beforePoll) beforePoll();
    return HeadlessFrontEnd::pollKey();
  }
  std::function<void()> beforePoll;
};

// What the screen and the state show while the review waits.
struct WaitView {
  std::string pair;  // the letters of firstCode and secondCode
  int counter = 0;
  std::vector<std::string> rows;  // rows 1 to 25
  Framebuffer frame;
};

class ReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startTutor(tutor);
    frontEnd.beforePoll = [this] {
      WaitView view;
      view.pair = {static_cast<char>(64 + tutor.state.firstCode),
                   static_cast<char>(64 + tutor.state.secondCode)};
      view.counter = tutor.state.attemptCount;
      const std::string text = screenText(tutor.screen.frame());
      for (int r = 0; r < TextRows; ++r) {
        view.rows.push_back(
            text.substr(static_cast<std::size_t>(r) * (TextColumns + 1), TextColumns));
      }
      view.frame = tutor.screen.frame();
      waits.push_back(view);
    };
  }

  // Starts the review from the main screen, as "R" does, with `keys` to be polled.
  void review(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) frontEnd.addKey(key);
    runReview(tutor);
  }

  ObservedFrontEnd frontEnd;
  Tutor tutor{frontEnd, TutorOptions{1U}};
  std::vector<WaitView> waits;
};

using testing::padded;

std::vector<std::string> spaces(int count) {
  return std::vector<std::string>(count, " ");
}

TEST_F(ReviewTest, WalkShowsEachPairOnceUniversalPremiseFirst) {
  review(spaces(64));
  // clang-format off
  const std::vector<std::string> expected = {
      "AI", "AJ", "AK", "AL", "AM", "AN", "AO", "AP",
      "BI", "BJ", "BK", "BL", "BM", "BN", "BO", "BP",
      "CK", "CL", "CO", "CP",
      "DK", "DL", "DO", "DP",
      "EI", "EJ", "EK", "EL", "EM", "EN", "EO", "EP",
      "FI", "FJ", "FK", "FL", "FM", "FN", "FO", "FP",
      "GK", "GL", "GO", "GP",
      "HK", "HL", "HO", "HP",
      "IC", "ID", "IG", "IH",
      "JC", "JD", "JG", "JH",
      "MC", "MD", "MG", "MH",
      "NC", "ND", "NG", "NH",
  };
  // clang-format on
  ASSERT_EQ(waits.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(waits[i].pair, expected[i]) << "diagram " << i + 1;
    EXPECT_EQ(waits[i].counter, static_cast<int>(i) + 1) << "diagram " << i + 1;
  }
  struct Named {
    int diagram;
    const char* pair;
  };
  const Named named[] = {{1, "AI"}, {17, "CK"}, {41, "GK"}, {49, "IC"}, {64, "NH"}};
  for (const Named& n : named) {
    EXPECT_EQ(waits[static_cast<std::size_t>(n.diagram - 1)].pair, n.pair) << n.diagram;
  }
}

TEST_F(ReviewTest, WaitShowsCounterAtRowTwoAndHelpLineAtRowSixteen) {
  review(spaces(64));
  const std::string helpLine = "S=Start Over         SPACE=View Next Diagram           Q=Quit";
  for (std::size_t i = 0; i < waits.size(); ++i) {
    const WaitView& view = waits[i];
    const std::string number = std::to_string(i + 1);
    // The digits begin in column 3, with a blank before and after them.
    EXPECT_EQ(view.rows[1].substr(1, number.size() + 2), " " + number + " ") << "diagram " << i + 1;
    EXPECT_EQ(view.rows[15], helpLine + std::string(19, ' ')) << "diagram " << i + 1;
    EXPECT_EQ(view.rows[14], std::string(80, ' ')) << "diagram " << i + 1;
    for (std::size_t r = 16; r <= 21; ++r) {
      EXPECT_EQ(view.rows[r], std::string(80, ' ')) << "diagram " << i + 1 << ", row " << r + 1;
    }
  }
}

// Each diagram is entered through premise entry: both premise rows show, major premise above.
TEST_F(ReviewTest, NamedDiagramsShowTheirPremises) {
  review(spaces(64));
  struct Case {
    int diagram;
    const char* row13;
    const char* row14;
  };
  const Case cases[] = {
      {1, " All M are P", " All M are S"},      {17, "Some M are P", "Some M are S"},
      {41, "Some M are not P", "Some M are S"}, {49, "Some M are P", " All M are S"},
      {64, "Some P are not M", "  No S are M"},
  };
  const std::string arrow = "------------------------------------------------------------> ";
  for (const Case& c : cases) {
    const WaitView& view = waits[static_cast<std::size_t>(c.diagram - 1)];
    EXPECT_EQ(view.rows[12], padded(arrow + c.row13)) << "diagram " << c.diagram;
    EXPECT_EQ(view.rows[13], padded(arrow + c.row14)) << "diagram " << c.diagram;
  }
  for (std::size_t i = 0; i < waits.size(); ++i) {
    EXPECT_EQ(waits[i].rows[12].substr(0, 62), arrow) << "diagram " << i + 1;
    EXPECT_EQ(waits[i].rows[13].substr(0, 62), arrow) << "diagram " << i + 1;
  }
}

TEST_F(ReviewTest, CounterLeavesTheFrameWhole) {
  review(spaces(64));
  // The counter covers columns 2 to 5 of row 2; the frame's top edge runs along y 0 and its
  // left edge along x 0, beside it.
  for (int diagram : {9, 64}) {
    const Framebuffer& frame = waits[static_cast<std::size_t>(diagram - 1)].frame;
    for (int y = 0; y < 16; ++y) EXPECT_EQ(frame.at(0, y), ForegroundColour) << "y " << y;
    for (int x = 0; x < 48; ++x) EXPECT_EQ(frame.at(x, 0), ForegroundColour) << "x " << x;
  }
}

TEST_F(ReviewTest, SpaceAfterTheLastDiagramEndsAtTheFreeMainScreen) {
  review(spaces(64));
  EXPECT_EQ(tutor.state.tutorMode, TutorMode::Free);
  EXPECT_EQ(tutor.state.attemptCount, 0);
  EXPECT_EQ(tutor.state.correctCount, 0);
  EXPECT_EQ(tutor.state.keyText, " ");
  EXPECT_EQ(tutor.state.entryState, EntryState::Empty);
  EXPECT_EQ(tutor.state.premiseCount, 0);
  EXPECT_EQ(frontEnd.keysLeft(), 0U);
  const std::string text = screenText(tutor.screen.frame());
  EXPECT_EQ(text.substr(15 * 81, 80),
            "S=Start Over        R=Review All Venn Diagrams         Q=Quit" + std::string(19, ' '));
}

TEST_F(ReviewTest, StopKeysEndTheWalkAtOnce) {
  struct Case {
    const char* key;
    int atDiagram;
  };
  const Case cases[] = {{"S", 5}, {"s", 1}, {"Q", 64}, {"q", 30}};
  for (const Case& c : cases) {
    waits.clear();
    std::vector<std::string> keys = spaces(c.atDiagram - 1);
    keys.push_back(c.key);
    review(keys);
    EXPECT_EQ(static_cast<int>(waits.size()), c.atDiagram) << c.key;
    EXPECT_EQ(tutor.state.keyText, c.key) << c.key;
    EXPECT_EQ(tutor.state.tutorMode, TutorMode::Free) << c.key;
    EXPECT_EQ(tutor.state.attemptCount, 0) << c.key;
    EXPECT_EQ(tutor.state.correctCount, 0) << c.key;
    EXPECT_EQ(tutor.state.entryState, EntryState::Empty) << c.key;
  }
}

TEST_F(ReviewTest, ReviewAfterAStopStartsAgainAtTheFirstDiagram) {
  review({" ", " ", " ", " ", "S"});
  ASSERT_EQ(waits.size(), 5U);
  EXPECT_EQ(waits.back().pair, "AM");
  waits.clear();
  review({"q"});
  ASSERT_EQ(waits.size(), 1U);
  EXPECT_EQ(waits[0].pair, "AI");
  EXPECT_EQ(waits[0].counter, 1);
}

TEST_F(ReviewTest, WaitIgnoresEveryOtherKey) {
  const std::string extendedUp = std::string{'\0', static_cast<char>(72)};
  review({"R", "r", "T", "t", "A", "i", "\r", "", "x", extendedUp, "  ", " ", "S"});
  // Only SPACE moved on: every key before it was polled at the first diagram.
  ASSERT_EQ(waits.size(), 13U);
  for (std::size_t i = 0; i <= 11; ++i) EXPECT_EQ(waits[i].pair, "AI") << "poll " << i + 1;
  EXPECT_EQ(waits[12].pair, "AJ");
  EXPECT_EQ(waits[12].counter, 2);
  for (std::size_t i = 1; i <= 11; ++i) {
    EXPECT_EQ(waits[i].rows, waits[0].rows) << "poll " << i + 1;
  }
}

// Through the main loop: the key that ends the review's last wait is still in keyText when
// the main loop tests it.
TEST(ReviewMainLoopTest, QuitInAWaitEndsTheProgram) {
  ScriptedRun atFarewell({"R", " ", " ", "Q"});
  EXPECT_FALSE(atFarewell.ended());
  EXPECT_EQ(atFarewell.text().substr(0, 36), "      Thanks for using SYLLOGRID 2.1");
  EXPECT_EQ(atFarewell.state().tutorMode, TutorMode::Free);
  EXPECT_EQ(atFarewell.state().attemptCount, 0);

  ScriptedRun ended({"r", "q", "x"});
  EXPECT_TRUE(ended.ended());
}

TEST(ReviewMainLoopTest, StopInAWaitReturnsToTheMainScreen) {
  ScriptedRun stopped({"R", " ", " ", " ", " ", "S"});
  ScriptedRun fresh({});
  EXPECT_FALSE(stopped.ended());
  EXPECT_EQ(stopped.text(), fresh.text());
  EXPECT_EQ(stopped.state().tutorMode, TutorMode::Free);
  EXPECT_EQ(stopped.state().keyText, "S");
  EXPECT_EQ(stopped.state().entryState, EntryState::Empty);

  // The next "R" starts again at diagram 1.
  ScriptedRun again({"R", " ", " ", " ", " ", "S", "R"});
  EXPECT_EQ(again.state().attemptCount, 1);
  EXPECT_EQ(again.state().firstCode, 1);
  EXPECT_EQ(again.state().secondCode, 9);
}

TEST(ReviewMainLoopTest, ScoreIsZeroBeforeAndAfterAReview) {
  std::deque<std::string> keys = {"T", "v", "S"};
  ScriptedRun before(keys);
  EXPECT_EQ(before.state().correctCount, 0);
  EXPECT_EQ(before.state().attemptCount, 0);
  keys.push_back("R");
  for (int i = 0; i < 64; ++i) keys.push_back(" ");
  ScriptedRun after(keys);
  EXPECT_FALSE(after.ended());
  EXPECT_EQ(after.state().correctCount, 0);
  EXPECT_EQ(after.state().attemptCount, 0);
  EXPECT_EQ(after.state().tutorMode, TutorMode::Free);
  EXPECT_EQ(after.state().keyText, " ");
}

}  // namespace
}  // namespace syllogrid
