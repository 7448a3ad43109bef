// Whole sessions on the checked front end: the tutor keeps its rules at every poll through
// entries, tests, reviews and stray keys; and the front end itself catches each kind of fault.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/RunTutor.h"
#include "entry/HandleKey.h"
#include "frontends/checked/CheckedFrontEnd.h"
#include "frontends/headless/KeyScript.h"
#include "frontends/headless/ScriptedRun.h"
#include "quiz/TestQuestion.h"

namespace syllogrid {
namespace {

std::vector<std::string> keysOf(const std::string& script) {
  auto parsed = parseKeyScript(script);
  EXPECT_TRUE(std::holds_alternative<std::deque<std::string>>(parsed)) << script;
  if (!std::holds_alternative<std::deque<std::string>>(parsed)) return {};
  const auto& keys = std::get<std::deque<std::string>>(parsed);
  return {keys.begin(), keys.end()};
}

// Puts an empty poll after every key, as a real keyboard gives between key presses.
std::vector<std::string> withIdlePolls(const std::vector<std::string>& keys) {
  std::vector<std::string> out;
  for (const std::string& key : keys) {
    out.push_back(key);
    out.emplace_back();
    out.emplace_back();
  }
  return out;
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(CheckedSessionsTest, SessionsKeepEveryRuleAtEveryPoll) {
  struct Case {
    const char* name;
    std::string script;
  };
  const Case cases[] = {
      {"nothing pressed", ""},
      {"each pair of one universal and one particular", "AKSIcSMgSEpSnCSbl"},
      {"rejected letters", "ABCIJKabcSCIKCSAZz9<Up><F12>"},
      {"both orders of two universals", "AISIASemSnf"},
      {"two particulars both ways", "CKSKCSgoShp"},
      {"a test series", "TvTiTVTITxv<Enter>iSTv"},
      {"a letter and a command during the answer wait", "TAKRSQv"},
      {"T with one premise in", "AT<Esc>i"},
      {"review walked to the end", "R" + repeated(" ", 64)},
      {"review stopped, then again", "R   sR  S" + repeated("<Space>", 64)},
      {"review ignored after a test", "TvR  STvsR "},
      {"letters during the review wait", "RABCTtvi<Down> S"},
      {"quit from the review", "R  Q"},
      {"quit from the main loop", "AKq"},
      {"farewell with an extended key", "Q<F1>"},
      {"keys after the end", "qxyz"},
  };
  for (const Case& c : cases) {
    for (std::uint32_t seed : {0U, 77U}) {
      for (bool idle : {false, true}) {
        std::vector<std::string> keys = keysOf(c.script);
        if (idle) keys = withIdlePolls(keys);
        const CheckedOutcome outcome = runChecked(keys, seed);
        EXPECT_NE(outcome.end, CheckedEnd::Broken)
            << c.name << " (seed " << seed << (idle ? ", idle polls" : "")
            << "): " << outcome.fault;
        // A second tutor in the same process must not find anything the first one left.
        const CheckedOutcome again = runChecked(keys, seed);
        EXPECT_TRUE(again.end == outcome.end && again.polls == outcome.polls &&
                    again.state == outcome.state && again.frame == outcome.frame)
            << c.name << " (seed " << seed << "): a second run ended elsewhere";
      }
    }
  }
}

TEST(CheckedSessionsTest, RunsEndAtTheFarewellOrWhenTheKeysRunOut) {
  EXPECT_EQ(runChecked({}, 0).end, CheckedEnd::KeysUsedUp);
  EXPECT_EQ(runChecked({"q"}, 0).end, CheckedEnd::KeysUsedUp);
  const CheckedOutcome ended = runChecked({"q", "", "x", "y"}, 0);
  EXPECT_EQ(ended.end, CheckedEnd::Farewell);
  EXPECT_EQ(ended.polls, 3);
}

// A series left running for a very long time: the counts reach their cap and stay there, the
// rules hold at every answer wait, and no count overflows (the sanitizer build would stop on
// a signed overflow).
TEST(CheckedSessionsTest, ALongSeriesStopsAtItsCapAndKeepsTheRules) {
  std::vector<std::string> answers;
  for (int i = 0; i < 6; ++i) answers.insert(answers.end(), {"", i % 2 == 0 ? "v" : "I"});
  CheckedFrontEnd frontEnd(answers);
  Tutor tutor(frontEnd, TutorOptions{5U});
  frontEnd.attach(tutor);
  startTutor(tutor);
  tutor.state.tutorMode = TutorMode::Guided;
  tutor.state.attemptCount = MaxSeriesAnswers - 2;
  tutor.state.correctCount = MaxSeriesAnswers - 3;
  try {
    for (int question = 0; question < 6; ++question) {
      tutor.state.keyText = "T";
      handleKey(tutor);
    }
  } catch (const FrontEndStop&) {
  }
  EXPECT_EQ(frontEnd.fault(), "");
  EXPECT_EQ(tutor.state.attemptCount, MaxSeriesAnswers);
  EXPECT_LE(tutor.state.correctCount, tutor.state.attemptCount);
  EXPECT_GE(tutor.state.correctCount, MaxSeriesAnswers - 3);
}

// Drives the front end by hand, the way the core would, to show that it stops each fault.
class CheckedFrontEndTest : public ::testing::Test {
 protected:
  // Polls once more and returns the fault that stopped it, or "" when a key came back.
  static std::string faultOfPoll(CheckedFrontEnd& frontEnd) {
    try {
      frontEnd.pollKey();
    } catch (const FrontEndStop&) {
      return frontEnd.fault();
    }
    return "";
  }
};

TEST_F(CheckedFrontEndTest, AnEmptyPollThatChangesAPixelIsAFault) {
  CheckedFrontEnd frontEnd({"x", "", ""});
  Framebuffer frame;
  frontEnd.present(frame);
  EXPECT_EQ(faultOfPoll(frontEnd), "");
  frame.set(1, 1, 1);
  frontEnd.present(frame);  // after "x": a change is fine
  EXPECT_EQ(faultOfPoll(frontEnd), "");
  EXPECT_EQ(faultOfPoll(frontEnd), "");  // after "": nothing presented
  frame.set(1, 1, 0);
  frontEnd.present(frame);
  const std::string fault = faultOfPoll(frontEnd);
  EXPECT_NE(fault.find("after the empty poll: the screen changed"), std::string::npos) << fault;
}

// A complete entry redraws its implied marks on every poll; the straddle figure rewrites a
// few pixels on the way, but must leave the frame as presented, and then nothing is
// presented again.
TEST_F(CheckedFrontEndTest, PresentingAnUnchangedFrameIsAFault) {
  CheckedFrontEnd frontEnd({"x", "y"});
  Framebuffer frame;
  frontEnd.present(frame);
  EXPECT_EQ(faultOfPoll(frontEnd), "");
  frontEnd.present(frame);
  const std::string fault = faultOfPoll(frontEnd);
  EXPECT_NE(fault.find("after key 120: a frame equal to the last one was presented again"),
            std::string::npos)
      << fault;
}

TEST_F(CheckedFrontEndTest, AColourTheProgramNeverDrawsWithIsAFault) {
  struct Case {
    Colour colour;
    bool fault;
  };
  const Case cases[] = {{0, false}, {1, false}, {7, false}, {2, true}, {15, true}, {255, true}};
  for (const Case& c : cases) {
    CheckedFrontEnd frontEnd({"x"});
    Framebuffer frame;
    frame.set(5, 3, c.colour);
    frontEnd.present(frame);
    const std::string fault = faultOfPoll(frontEnd);
    const std::string expected = "pixel (5, 3) has colour " + std::to_string(c.colour);
    EXPECT_EQ(fault.find(expected) != std::string::npos, c.fault)
        << "colour " << int{c.colour} << ": \"" << fault << "\"";
  }
}

TEST_F(CheckedFrontEndTest, ABrokenStateAndTheReviewStopRequestAreFaults) {
  struct Case {
    const char* name;
    void (*change)(TutorState&);
    const char* message;
  };
  const Case cases[] = {
      {"score in Free mode",
       [](TutorState& s) {
         s.correctCount = 1;
         s.attemptCount = 1;
       },
       "the mode is Free"},
      {"stop request at a poll",
       [](TutorState& s) { s.tutorMode = TutorMode::ReviewStopRequested; }, "ReviewStopRequested"},
  };
  for (const Case& c : cases) {
    CheckedFrontEnd frontEnd({"x", "y"});
    Tutor tutor(frontEnd);
    frontEnd.attach(tutor);
    EXPECT_EQ(faultOfPoll(frontEnd), "") << c.name;
    c.change(tutor.state);
    const std::string fault = faultOfPoll(frontEnd);
    EXPECT_NE(fault.find(c.message), std::string::npos) << c.name << ": " << fault;
    EXPECT_NE(fault.find("at poll 2, after key 120"), std::string::npos) << c.name << ": " << fault;
  }
}

}  // namespace
}  // namespace syllogrid
