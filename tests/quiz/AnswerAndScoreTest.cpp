// Tests of the answer to a test question: the wait that takes only V and I, the echo, the
// verdict and fallacy lines with the wrap of long fallacy texts, the score line and its
// rate, the closing line, and the limit of a series.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestionFixture.h"
#include "quiz/TestQuestion.h"

namespace syllogrid {
namespace {

using AnswerTest = QuestionFixture;

constexpr const char* Question = "Is the above argument valid or invalid?  Press V or I ------> ";
constexpr const char* ClosingLine = "Press S to start over, T for another test or Q to quit.";

// Rows 18 to 25 after the answer, the score starting from an empty series.
TEST_F(AnswerTest, VerdictAndFallaciesFollowTheAnswer) {
  struct Case {
    int index;
    const char* key;
    std::vector<std::string> rows18To25;
    int correctCount;
  };
  const Case cases[] = {
      {1,
       "v",
       {std::string(Question) + "V", "Correct!  This AAA-1 argument form is VALID.", "",
        "Score = 1 correct out of 1 try.  That is a success rate of 100%", "", "", "", ClosingLine},
       1},
      // A fallacy text of up to 43 characters stays on the row of its opening.
      {2,
       "I",
       {std::string(Question) + "I", "Correct!  This AAA-2 argument form is INVALID.",
        "It contains the following fallacies: UNDISTRIBUTED MIDDLE TERM", "",
        "Score = 1 correct out of 1 try.  That is a success rate of 100%", "", "", ClosingLine},
       1},
      {256,
       "v",
       {std::string(Question) + "V", "Wrong.  This OOO-4 argument form is INVALID.",
        "It contains the following fallacies: TOTAL NEGATION & UNDISTRIBUTED MAJOR TERM", "",
        "Score = 0 correct out of 1 try.  That is a success rate of   0%", "", "", ClosingLine},
       0},
      // A longer one starts at column 1 of the next row.
      {7,
       "V",
       {std::string(Question) + "V", "Wrong.  This AAE-3 argument form is INVALID.",
        "It contains the following fallacies:",
        "UNBALANCED NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM", "",
        "Score = 0 correct out of 1 try.  That is a success rate of   0%", "", ClosingLine},
       0},
      {246,
       "i",
       {std::string(Question) + "I", "Correct!  This OOE-2 argument form is INVALID.",
        "It contains the following fallacies:", "TOTAL NEGATION & UNDISTRIBUTED MAJOR/MINOR TERM",
        "", "Score = 1 correct out of 1 try.  That is a success rate of 100%", "", ClosingLine},
       1},
      {207,
       "i",
       {std::string(Question) + "I", "Wrong.  This OAO-3 argument form is VALID.", "",
        "Score = 0 correct out of 1 try.  That is a success rate of   0%", "", "", "", ClosingLine},
       0},
  };
  for (const Case& c : cases) {
    tutor.state.correctCount = 0;
    tutor.state.attemptCount = 0;
    ask(c.index, {c.key});
    for (int r = 18; r <= 25; ++r) {
      EXPECT_EQ(row(r), c.rows18To25[static_cast<std::size_t>(r - 18)])
          << "record " << c.index << ", key " << c.key << ", row " << r;
    }
    EXPECT_EQ(tutor.state.correctCount, c.correctCount) << "record " << c.index;
    EXPECT_EQ(tutor.state.attemptCount, 1) << "record " << c.index;
    EXPECT_EQ(tutor.state.keyText, c.key) << "record " << c.index;
    // The closing line is printed without ending it: the cursor stays on row 25.
    EXPECT_EQ(tutor.screen.cursorRow(), 25) << "record " << c.index;
    EXPECT_EQ(tutor.screen.cursorColumn(), 56) << "record " << c.index;
  }
}

TEST_F(AnswerTest, WaitDropsEveryKeyButVAndI) {
  const std::string extendedF1 = std::string{'\0', static_cast<char>(59)};
  ask(1, {"Q", "q", "S", "T", "R", "a", "j", "", " ", "\r", extendedF1, "vv", "x", "i"});
  EXPECT_EQ(frontEnd.keysLeft(), 0U);
  EXPECT_EQ(tutor.state.keyText, "i");
  EXPECT_EQ(tutor.state.attemptCount, 1);
  EXPECT_EQ(tutor.state.correctCount, 0);
  EXPECT_EQ(row(18), std::string(Question) + "I");
  EXPECT_EQ(row(19), "Wrong.  This AAA-1 argument form is VALID.");
}

TEST_F(AnswerTest, ScoreLineShowsCountsWordAndRate) {
  struct Case {
    int correctBefore;
    int attemptsBefore;
    bool answerRight;
    const char* scoreLine;
  };
  const Case cases[] = {
      {0, 0, true, "Score = 1 correct out of 1 try.  That is a success rate of 100%"},
      {0, 0, false, "Score = 0 correct out of 1 try.  That is a success rate of   0%"},
      {2, 4, true, "Score = 3 correct out of 5 tries.  That is a success rate of  60%"},
      {1, 2, true, "Score = 2 correct out of 3 tries.  That is a success rate of  67%"},
      // 12.5 goes up.
      {1, 7, false, "Score = 1 correct out of 8 tries.  That is a success rate of  13%"},
      // A 16-bit count would end at 32,767; the series goes on past it.
      {32767, 32767, true,
       "Score = 32768 correct out of 32768 tries.  That is a success rate of 100%"},
      {0, 32767, false, "Score = 0 correct out of 32768 tries.  That is a success rate of   0%"},
  };
  for (const Case& c : cases) {
    tutor.state.correctCount = c.correctBefore;
    tutor.state.attemptCount = c.attemptsBefore;
    // Record 1 is valid: "v" is the right answer and "i" the wrong one.
    ask(1, {c.answerRight ? "v" : "i"});
    EXPECT_EQ(row(21), c.scoreLine) << c.correctBefore << "/" << c.attemptsBefore;
  }
}

TEST(CountAnswerTest, SeriesCountsEachAnswerUntilItsLimit) {
  struct Case {
    std::int32_t correctBefore;
    std::int32_t attemptsBefore;
    bool correct;
    std::int32_t correctAfter;
    std::int32_t attemptsAfter;
  };
  constexpr std::int32_t Max = MaxSeriesAnswers;
  const Case cases[] = {
      {0, 0, true, 1, 1},
      {0, 0, false, 0, 1},
      {32767, 32767, true, 32768, 32768},
      {100, 32767, false, 100, 32768},
      {Max - 1, Max - 1, true, Max, Max},
      {Max, Max, true, Max, Max},
      {Max, Max, false, Max, Max},
      {5, Max, true, 5, Max},
  };
  for (const Case& c : cases) {
    TutorState state;
    state.correctCount = c.correctBefore;
    state.attemptCount = c.attemptsBefore;
    countAnswer(state, c.correct);
    EXPECT_EQ(state.correctCount, c.correctAfter) << c.correctBefore << "/" << c.attemptsBefore;
    EXPECT_EQ(state.attemptCount, c.attemptsAfter) << c.correctBefore << "/" << c.attemptsBefore;
    EXPECT_LE(state.correctCount, state.attemptCount);
  }
}

// At its limit the series keeps its true score, and the widest score line still fits on its
// row, so nothing wraps into row 24 and scrolls the diagram away.
TEST_F(AnswerTest, FullSeriesKeepsItsScoreOnOneRow) {
  tutor.state.correctCount = MaxSeriesAnswers;
  tutor.state.attemptCount = MaxSeriesAnswers;
  const std::string topRow = row(1);
  ask(7, {"i"});
  EXPECT_EQ(row(22), "");
  EXPECT_EQ(row(23),
            "Score = 99999999 correct out of 99999999 tries.  That is a success rate of 100%");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(row(1), topRow);
  EXPECT_EQ(tutor.state.correctCount, MaxSeriesAnswers);
  EXPECT_EQ(tutor.state.attemptCount, MaxSeriesAnswers);
  // The verdict is still given.
  EXPECT_EQ(row(19), "Correct!  This AAE-3 argument form is INVALID.");
}

}  // namespace
}  // namespace syllogrid
