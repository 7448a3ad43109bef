// Tests of test questions as the user meets them through the main loop: every form is
// diagrammed whole, the first question of a series looks like the later ones, "T" carries the
// series on, "S" resets it, and "R" is ignored while the series runs.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <deque>
#include <string>

#include "QuestionFixture.h"
#include "catalogue/Catalogue.h"
#include "frontends/headless/ScriptedRun.h"
#include "quiz/TestQuestion.h"
#include "screen/Random.h"

namespace syllogrid {
namespace {

using WholeQuestionTest = QuestionFixture;

// Premise entry accepts both codes of every form in the order the question feeds them, and
// the premise rows show them above the conclusion.
TEST_F(WholeQuestionTest, EveryFormIsDiagrammedWithBothPremises) {
  const std::string arrow = "------------------------------------------------------------> ";
  for (int index = 1; index <= CatalogueSize; ++index) {
    ask(index, {"v"});
    EXPECT_EQ(tutor.state.entryState, EntryState::Complete) << "record " << index;
    EXPECT_EQ(tutor.state.premiseCount, 2) << "record " << index;
    EXPECT_EQ(row(13), arrow + tutor.state.majorPremiseText) << "record " << index;
    EXPECT_EQ(row(14), arrow + tutor.state.minorPremiseText) << "record " << index;
  }
}

TEST_F(WholeQuestionTest, FirstQuestionLooksLikeTheLaterOnes) {
  for (int index : {1, 41, 139, 161, 246}) {
    tutor.state.tutorMode = TutorMode::Free;
    tutor.state.attemptCount = 0;
    tutor.state.correctCount = 0;
    drawMainScreen(tutor);
    frontEnd.addKey("V");
    tutor.state.currentForm = static_cast<std::int16_t>(index);
    askTestQuestion(tutor);
    const Framebuffer first = tutor.screen.frame();

    tutor.state.attemptCount = 0;
    tutor.state.correctCount = 0;
    ask(index, {"V"});
    EXPECT_TRUE(tutor.screen.frame() == first) << "record " << index;
  }
}

// The whole dialogue of a first question, rows 13 to 25, as the main loop shows it.
TEST(SeriesTest, QuestionAfterStartShowsTheWholeDialogue) {
  RandomSource reference;
  reference.seed(1);
  const double r1 = reference.unit();
  const double r2 = reference.unit();
  ASSERT_EQ(chooseForm(r1, r2, Reading::Traditional), 256) << "seed 1 asks about OOO-4";

  ScriptedRun run({"T", "x", "Q", "v"}, 1U);
  EXPECT_EQ(run.state().currentForm, 256);
  const std::string text = run.text();
  const std::string rows13To25 = text.substr(12 * 81);
  EXPECT_EQ(rows13To25,
            "------------------------------------------------------------> Some P are not M  \n"
            "------------------------------------------------------------> Some M are not S  \n"
            "                                                   Therefore: Some S are not P  \n"
            "                                                                                \n"
            "                                                                                \n"
            "Is the above argument valid or invalid?  Press V or I ------> V                 \n"
            "Wrong.  This OOO-4 argument form is INVALID.                                    \n"
            "It contains the following fallacies: TOTAL NEGATION & UNDISTRIBUTED MAJOR TERM  \n"
            "                                                                                \n"
            "Score = 0 correct out of 1 try.  That is a success rate of   0%                 \n"
            "                                                                                \n"
            "                                                                                \n"
            "Press S to start over, T for another test or Q to quit.                         \n");
}

// Five questions answered "v", "i", "V", "I", "v", each after "T" or "t": each asks the form
// its seed gives, and the score counts on. The forms were worked out apart from the program,
// with a Mersenne Twister of its own and the rule of the test's choice over the published
// list of valid forms.
TEST(SeriesTest, TestKeyCarriesTheSeriesOn) {
  struct Case {
    std::uint32_t seed;
    std::array<int, 5> forms;  // the catalogue index of each question's form
    int right;
  };
  // clang-format off
  const Case cases[] = {
      {1U, {256, 239,  12, 207,  24}, 3},  // OOO-4 OIO-3 AAI-4 OAO-3 AEE-4
      {2U, { 48, 140, 243, 125,  83}, 1},  // AIO-4 IAI-4 OOA-3 EOO-1 EEA-3
      {3U, { 19, 216,  11, 146, 112}, 4},  // AEA-3 OEE-4 AAI-3 IEA-2 EIO-4
      {4U, {231,  45, 220, 156, 153}, 2},  // OIE-3 AIO-1 OEI-4 IEI-4 IEI-1
  };
  // clang-format on
  const std::deque<std::string> series = {"T", "v", "t", "i", "T", "V", "T", "I", "t", "v"};
  for (const Case& c : cases) {
    for (std::size_t question = 1; question <= c.forms.size(); ++question) {
      const std::deque<std::string> keys(
          series.begin(), series.begin() + static_cast<std::ptrdiff_t>(2 * question));
      ScriptedRun run(keys, c.seed);
      EXPECT_EQ(run.state().currentForm, c.forms[question - 1])
          << "seed " << c.seed << ", question " << question;
      EXPECT_EQ(run.state().attemptCount, static_cast<int>(question)) << "seed " << c.seed;
      EXPECT_EQ(run.state().tutorMode, TutorMode::Guided) << "seed " << c.seed;
    }
    ScriptedRun run(series, c.seed);
    EXPECT_EQ(run.state().correctCount, c.right) << "seed " << c.seed;
    EXPECT_NE(run.text().find("Score = " + std::to_string(c.right) + " correct out of 5 tries."),
              std::string::npos)
        << "seed " << c.seed;
  }
}

TEST(SeriesTest, StartOverResetsTheSeries) {
  ScriptedRun stopped({"T", "v", "T", "v", "S"}, 2U);
  EXPECT_EQ(stopped.state().attemptCount, 0);
  EXPECT_EQ(stopped.state().correctCount, 0);
  EXPECT_EQ(stopped.state().tutorMode, TutorMode::Free);
  EXPECT_EQ(stopped.state().entryState, EntryState::Empty);

  // A series after "S" counts from one again.
  ScriptedRun again({"T", "v", "T", "v", "s", "T", "i"}, 2U);
  EXPECT_EQ(again.state().attemptCount, 1);
  const std::string text = again.text();
  const std::string expected =
      "Score = " + std::to_string(again.state().correctCount) + " correct out of 1 try.  ";
  ASSERT_NE(text.find("Score ="), std::string::npos);
  EXPECT_EQ(text.substr(text.find("Score ="), expected.size()), expected);
}

TEST(SeriesTest, ReviewKeyIsIgnoredDuringASeries) {
  ScriptedRun answered({"T", "i"}, 3U);
  ScriptedRun reviewAsked({"T", "i", "R", "r"}, 3U);
  EXPECT_EQ(reviewAsked.text(), answered.text());
  EXPECT_EQ(reviewAsked.state().keyText, "r");
  EXPECT_EQ(reviewAsked.state().tutorMode, TutorMode::Guided);
  EXPECT_EQ(reviewAsked.state().attemptCount, 1);
  EXPECT_EQ(reviewAsked.state().firstCode, 0);
}

TEST(SeriesTest, QuitAfterTheAnswerEndsTheProgram) {
  ScriptedRun run({"T", "v", "Q", " "}, 1U);
  EXPECT_TRUE(run.ended());
}

}  // namespace
}  // namespace syllogrid
