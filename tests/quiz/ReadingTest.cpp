// Tests of test mode under both readings: the verdict and fallacy lines of every form, the
// wrap of the longer fallacy texts, the choice of a form, and the share of valid questions
// over a long series.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "FormTable.h"
#include "ScreenLines.h"
#include "app/RunTutor.h"
#include "catalogue/Catalogue.h"
#include "frontends/headless/HeadlessFrontEnd.h"
#include "frontends/headless/ScriptedRun.h"
#include "quiz/TestQuestion.h"
#include "screen/Random.h"
#include "shell/MainScreen.h"

namespace syllogrid {
namespace {

using testing::expectedForm;
using testing::trimmedRow;

constexpr double LargestUnit = 4294967295.0 / 4294967296.0;

// A started tutor under a reading, on which a question about any form can be asked.
struct ReadingTutor {
  explicit ReadingTutor(Reading reading) : tutor(frontEnd, TutorOptions{1U, reading}) {
    startTutor(tutor);
  }

  void ask(int index, const std::string& key) {
    tutor.state.tutorMode = TutorMode::Guided;
    tutor.state.correctCount = 0;
    tutor.state.attemptCount = 0;
    drawMainScreen(tutor);
    frontEnd.addKey(key);
    tutor.state.currentForm = static_cast<std::int16_t>(index);
    askTestQuestion(tutor);
  }

  std::string row(int number) const { return trimmedRow(tutor.screen.frame(), number); }

  HeadlessFrontEnd frontEnd;
  Tutor tutor;
};

// Rows 19 to 23 after the answer "V" to a form: the verdict, the fallacies of an invalid form
// (on the opening's row when they fit in its 43 columns, else from column 1 of the next
// row), a blank row and the score.
std::vector<std::string> expectedRows(const testing::ExpectedForm& form) {
  const std::string score = std::string("Score = ") + (form.valid ? "1" : "0") +
                            " correct out of 1 try.  That is a success rate of " +
                            (form.valid ? "100%" : "  0%");
  if (form.valid) {
    return {"Correct!  This " + form.name + " argument form is VALID.", "", score, "", ""};
  }
  const std::string verdict = "Wrong.  This " + form.name + " argument form is INVALID.";
  if (form.fallacies.size() <= 43) {
    return {verdict, "It contains the following fallacies: " + form.fallacies, "", score, ""};
  }
  return {verdict, "It contains the following fallacies:", form.fallacies, "", score};
}

TEST(ReadingVerdictTest, EveryFormGetsTheVerdictAndFallaciesOfTheReading) {
  for (Reading reading : {Reading::Traditional, Reading::Boolean}) {
    ReadingTutor tutor(reading);
    int valid = 0;
    int wrapped = 0;
    for (int index = 1; index <= CatalogueSize; ++index) {
      const testing::ExpectedForm form = expectedForm(index, reading);
      tutor.ask(index, "V");
      const std::vector<std::string> rows = expectedRows(form);
      for (int r = 19; r <= 23; ++r) {
        EXPECT_EQ(tutor.row(r), rows[static_cast<std::size_t>(r - 19)])
            << readingName(reading) << " reading, " << form.name << ", row " << r;
      }
      EXPECT_EQ(tutor.row(24), "") << readingName(reading) << ", " << form.name;
      if (form.valid) ++valid;
      if (form.fallacies.size() > 43) ++wrapped;
    }
    EXPECT_EQ(valid, reading == Reading::Boolean ? 15 : 24);
    // The traditional reading wraps its five texts longer than 43 characters, on 58 forms;
    // the Boolean reading moves two of those forms to longer texts and wraps five more.
    EXPECT_EQ(wrapped, reading == Reading::Boolean ? 61 : 58) << readingName(reading);
  }
}

TEST(ReadingVerdictTest, IssueExamplesUnderTheBooleanReading) {
  ReadingTutor tutor(Reading::Boolean);
  // AAI-1 (index 9) and EAO-3 (index 79) are valid only when every term names something.
  tutor.ask(9, "I");
  EXPECT_EQ(tutor.row(19), "Correct!  This AAI-1 argument form is INVALID.");
  EXPECT_EQ(tutor.row(20), "It contains the following fallacies: EXISTENTIAL FALLACY");
  tutor.ask(79, "V");
  EXPECT_EQ(tutor.row(19), "Wrong.  This EAO-3 argument form is INVALID.");
  EXPECT_EQ(tutor.row(20), "It contains the following fallacies: EXISTENTIAL FALLACY");
  // The longest text of the reading still fits on its own row.
  tutor.ask(13, "I");
  EXPECT_EQ(tutor.row(20), "It contains the following fallacies:");
  EXPECT_EQ(tutor.row(21), "UNBALANCED NEGATION & UNDISTRIBUTED MAJOR TERM & EXISTENTIAL FALLACY");
  EXPECT_EQ(tutor.row(23), "Score = 1 correct out of 1 try.  That is a success rate of 100%");
}

TEST(ReadingChoiceTest, BooleanChoiceDrawsFromItsFifteenValidFormsOrFromAll) {
  // The valid list is chosen with the chance that keeps valid forms at 45.625 % of the
  // questions: (0.45625 * 256 - 15) / (256 - 15).
  const double chance = (0.45625 * 256.0 - 15.0) / (256.0 - 15.0);
  EXPECT_NEAR(validListChance(15), chance, 1e-12);
  struct Case {
    double r1;
    double r2;
    int index;
  };
  const Case cases[] = {
      {0.0, 0.0, 1},            // first of the valid list
      {0.0, LargestUnit, 207},  // last of it
      {0.3, 0.5, 70},           // position 8 of 15: EAE-2
      {0.4223, 0.2, 41},        // just below the chance: position 4, AII-1
      {0.4225, 0.5, 129},       // just above it: any form
      {0.4225, 8.5 / 256, 9},   // AAI-1, only from all forms
      {LargestUnit, LargestUnit, 256},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseForm(c.r1, c.r2, Reading::Boolean), c.index)
        << "r1 " << c.r1 << ", r2 " << c.r2;
  }
  // Under the traditional reading the chance is four in ten, to the last of the random
  // source's values: k / 2^32 takes the valid list exactly while 10 k / 2^32 is below 4.
  const double lastBelow = 1717986918.0 / 4294967296.0;
  const double firstAbove = 1717986919.0 / 4294967296.0;
  EXPECT_EQ(chooseForm(lastBelow, 0.0, Reading::Traditional), 1);
  EXPECT_EQ(chooseForm(firstAbove, 0.0, Reading::Traditional), 1);
  EXPECT_EQ(chooseForm(lastBelow, LargestUnit, Reading::Traditional), 207);
  EXPECT_EQ(chooseForm(firstAbove, LargestUnit, Reading::Traditional), 256);
}

// Over a long seeded series, valid forms make up 0.4 + 0.6 * 24 / 256 = 45.625 % of the
// questions under both readings, and every valid form of the reading is asked.
TEST(ReadingChoiceTest, ValidQuestionsKeepTheirShareUnderBothReadings) {
  constexpr int Questions = 400'000;
  for (Reading reading : {Reading::Traditional, Reading::Boolean}) {
    RandomSource random;
    random.seed(20'001U);
    int valid = 0;
    std::set<int> validAsked;
    for (int question = 0; question < Questions; ++question) {
      const double r1 = random.unit();
      const double r2 = random.unit();
      const int index = chooseForm(r1, r2, reading);
      ASSERT_TRUE(index >= 1 && index <= CatalogueSize) << index;
      if (expectedForm(index, reading).valid) {
        ++valid;
        validAsked.insert(index);
      }
    }
    // The standard deviation of the share is below 0.0008 here.
    EXPECT_NEAR(static_cast<double>(valid) / Questions, 0.45625, 0.004) << readingName(reading);
    EXPECT_EQ(validAsked.size(), reading == Reading::Boolean ? 15U : 24U);
  }
}

// The tutor's questions under the Boolean reading come from its catalogue: seeded series
// answered "V" score exactly their valid forms.
TEST(ReadingChoiceTest, BooleanSeriesScoresItsValidForms) {
  for (std::uint32_t seed : {3U, 8U, 13U}) {
    std::deque<std::string> keys;
    for (int question = 0; question < 60; ++question) {
      keys.push_back("T");
      keys.push_back("V");
    }
    std::set<int> asked;
    int validAsked = 0;
    ScriptedRun run(keys, TutorOptions{seed, Reading::Boolean}, [&](const Tutor& tutor, int poll) {
      // The poll that hands out a "T" follows the answer to a question.
      if (poll % 2 == 1 && poll > 1) {
        const int form = tutor.state.currentForm;
        asked.insert(form);
        if (expectedForm(form, Reading::Boolean).valid) ++validAsked;
      }
    });
    const int last = run.state().currentForm;
    if (expectedForm(last, Reading::Boolean).valid) ++validAsked;
    EXPECT_EQ(run.state().attemptCount, 60) << "seed " << seed;
    EXPECT_EQ(run.state().correctCount, validAsked) << "seed " << seed;
    EXPECT_GT(asked.size(), 20U) << "seed " << seed;
  }
}

}  // namespace
}  // namespace syllogrid
