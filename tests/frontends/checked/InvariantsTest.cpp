// The rules of TutorState on hand-made states: states the tutor reaches must pass, and each
// broken rule must be named.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "frontends/checked/Invariants.h"

namespace syllogrid {
namespace {

// The state right after start-up.
TutorState freshState() {
  // Fields not set here keep their defaults, and the other builders start from this state. The
  // cases below show what the rules need of those defaults: Free mode, entry state Empty, no
  // premises and a score of 0 out of 0.
  TutorState state;
  state.titleText = "SYLLOGRID 2.1";
  state.releaseText = "December 2000";
  return state;
}

// A state with one premise, as premise entry leaves it.
TutorState withMajorPremise(const std::string& text, UniversalKind kind) {
  TutorState state = freshState();
  state.majorPremiseText = text;
  state.universalKind = kind;
  // The first position records the kind of the first premise and the second stays None. For a
  // particular premise, kind is None, so both positions are None.
  state.recordedKinds = {kind, UniversalKind::None};
  state.premiseCount = 1;
  // The entry state follows from the kind alone and is not checked against the text, so the caller
  // must pass a matching pair. "Some P are not M" with None gives MajorParticular.
  state.entryState =
      kind == UniversalKind::None ? EntryState::MajorParticular : EntryState::MajorUniversal;
  return state;
}

// Mirror of withMajorPremise for the other side: the major text stays as freshState left it, and
// the entry state is one of the two Minor values.
TutorState withMinorPremise(const std::string& text, UniversalKind kind) {
  TutorState state = freshState();
  state.minorPremiseText = text;
  state.universalKind = kind;
  state.recordedKinds = {kind, UniversalKind::None};
  state.premiseCount = 1;
  state.entryState =
      kind == UniversalKind::None ? EntryState::MinorParticular : EntryState::MinorUniversal;
  return state;
}

// A complete entry of a major and a minor premise with the kinds as entry records them.
TutorState complete(const std::string& major, const std::string& minor, UniversalKind first,
                    UniversalKind latest) {
  TutorState state = freshState();
  state.majorPremiseText = major;
  state.minorPremiseText = minor;
  state.universalKind = latest;
  state.recordedKinds = {first, latest};
  state.premiseCount = 2;
  state.entryState = EntryState::Complete;
  return state;
}

using Change = std::function<void(TutorState&)>;

TEST(InvariantsTest, StatesTheTutorReachesPass) {
  struct Case {
    const char* name;
    TutorState state;
  };
  TutorState reviewRunning =
      complete(" All M are P", " All M are S", UniversalKind::MajorAffirmative,
               UniversalKind::MinorAffirmative);
  // The count of 1 below is accepted only because the mode is Guided; the second test expects the
  // same count to be refused in Free mode.
  reviewRunning.tutorMode = TutorMode::Guided;
  reviewRunning.attemptCount = 1;
  reviewRunning.firstCode = 1;
  reviewRunning.secondCode = 9;
  reviewRunning.keyText = "I";
  // With one universal and one particular premise, both recorded positions hold the universal's
  // kind, here that of the minor premise.
  TutorState testSeries = complete("Some M are P", "  No S are M", UniversalKind::MinorNegative,
                                   UniversalKind::MinorNegative);
  testSeries.tutorMode = TutorMode::Guided;
  testSeries.correctCount = 3;
  testSeries.attemptCount = 5;
  // 256 is the highest form the rules accept: the second test expects 257 to be refused, and -1 at
  // the other end.
  testSeries.currentForm = 256;
  testSeries.keyText = "v";
  // Both premise texts are set while the entry state is still Empty with a count of 0, so leftover
  // texts alone must not break a rule. The code 16 is the upper limit, as 17 is refused below.
  TutorState afterReview = freshState();
  afterReview.majorPremiseText = "Some P are not M";
  afterReview.minorPremiseText = "Some S are not M";
  afterReview.firstCode = 8;
  afterReview.secondCode = 16;
  afterReview.keyText = " ";
  TutorState extendedKey = freshState();
  // The brace list keeps the leading null character, giving a string of length 2. A plain literal
  // would end at the null and leave keyText empty. Two characters pass only in this form; "ab" is
  // refused below.
  extendedKey.keyText = std::string{'\0', '\x48'};
  // Guided mode with a score of 0 out of 0 must pass, since the mode does not require an answer to
  // have been counted.
  TutorState guidedWithoutAnswers = freshState();
  guidedWithoutAnswers.tutorMode = TutorMode::Guided;

  const Case cases[] = {
      {"start-up", freshState()},
      {"A", withMajorPremise(" All M are P", UniversalKind::MajorAffirmative)},
      {"F", withMajorPremise("  No P are M", UniversalKind::MajorNegative)},
      {"H", withMajorPremise("Some P are not M", UniversalKind::None)},
      {"J", withMinorPremise(" All S are M", UniversalKind::MinorAffirmative)},
      {"O", withMinorPremise("Some M are not S", UniversalKind::None)},
      {"A then K", complete(" All M are P", "Some M are S", UniversalKind::MajorAffirmative,
                            UniversalKind::MajorAffirmative)},
      {"I then A", complete(" All M are P", " All M are S", UniversalKind::MinorAffirmative,
                            UniversalKind::MajorAffirmative)},
      {"C then K",
       complete("Some M are P", "Some M are S", UniversalKind::None, UniversalKind::None)},
      {"review running", reviewRunning},
      {"test series", testSeries},
      {"after the review", afterReview},
      {"extended key", extendedKey},
      {"question asked, not answered", guidedWithoutAnswers},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(brokenInvariant(c.state), std::nullopt) << c.name;
  }
}

TEST(InvariantsTest, EachBrokenRuleIsNamed) {
  // Each case applies one change to a state that passes, and message is a part of the text that
  // must come back, enough to tell which rule was reported.
  struct Case {
    const char* name;
    TutorState start;
    Change change;
    const char* message;
  };
  const TutorState fresh = freshState();
  const TutorState majorA = withMajorPremise(" All M are P", UniversalKind::MajorAffirmative);
  const TutorState aThenK =
      complete(" All M are P", "Some M are S", UniversalKind::MajorAffirmative,
               UniversalKind::MajorAffirmative);
  const TutorState iThenA =
      complete(" All M are P", " All M are S", UniversalKind::MinorAffirmative,
               UniversalKind::MajorAffirmative);
  // Casts give the enums values that none of their names stand for. Premise texts must match
  // exactly: "All M are P" fails for want of its leading blank. The messages count recorded
  // positions from 1, so index 1 is reported as position 2.
  const Case cases[] = {
      {"entry state 6", fresh, [](TutorState& s) { s.entryState = static_cast<EntryState>(6); },
       "entryState is 6"},
      {"premise count 3", fresh, [](TutorState& s) { s.premiseCount = 3; }, "premiseCount is 3"},
      {"universal kind 5", fresh,
       [](TutorState& s) { s.universalKind = static_cast<UniversalKind>(5); },
       "universalKind is 5"},
      {"recorded kind -1", fresh,
       [](TutorState& s) { s.recordedKinds[1] = static_cast<UniversalKind>(-1); },
       "recordedKinds at position 2 is -1"},
      {"mode 3", fresh, [](TutorState& s) { s.tutorMode = static_cast<TutorMode>(3); },
       "tutorMode is 3"},
      {"form 257", fresh, [](TutorState& s) { s.currentForm = 257; }, "currentForm is 257"},
      {"form -1", fresh, [](TutorState& s) { s.currentForm = -1; }, "currentForm is -1"},
      {"review code 17", fresh, [](TutorState& s) { s.firstCode = 17; }, "review's codes"},
      {"three-character key", fresh, [](TutorState& s) { s.keyText = "abc"; }, "keyText holds 3"},
      {"two plain characters", fresh, [](TutorState& s) { s.keyText = "ab"; }, "keyText holds 2"},
      {"complete with one premise", aThenK, [](TutorState& s) { s.premiseCount = 1; },
       "entryState Complete holds 2 premises, but premiseCount is 1"},
      {"empty with a premise", fresh, [](TutorState& s) { s.premiseCount = 1; },
       "entryState Empty holds 0 premises"},
      {"one-premise state with two", majorA, [](TutorState& s) { s.premiseCount = 2; },
       "entryState MajorUniversal holds 1 premises"},
      {"unknown major text", fresh, [](TutorState& s) { s.majorPremiseText = "All M are P"; },
       "is no major premise"},
      {"minor text on the major side", fresh,
       [](TutorState& s) { s.majorPremiseText = " All M are S"; }, "is no major premise"},
      {"major universal with a particular text", majorA,
       [](TutorState& s) { s.majorPremiseText = "Some M are P"; },
       "entryState MajorUniversal holds the major premise \"Some M are P\""},
      {"complete without a minor text", aThenK, [](TutorState& s) { s.minorPremiseText = ""; },
       "has no minor premise"},
      {"empty entry keeps a kind", fresh,
       [](TutorState& s) { s.universalKind = UniversalKind::MinorNegative; },
       "entryState Empty holds universalKind MinorNegative"},
      {"kind disagrees with the text", majorA,
       [](TutorState& s) { s.universalKind = UniversalKind::MajorNegative; },
       "call for universalKind MajorAffirmative"},
      {"first position not recorded", majorA,
       [](TutorState& s) { s.recordedKinds[0] = UniversalKind::None; },
       "recordedKinds None and None"},
      {"particular after universal records the universal", aThenK,
       [](TutorState& s) { s.recordedKinds[0] = UniversalKind::None; },
       "recordedKinds None and MajorAffirmative"},
      {"two universals record the same kind twice", iThenA,
       [](TutorState& s) { s.recordedKinds[0] = UniversalKind::MajorAffirmative; },
       "two universal premises"},
      {"negative score", fresh,
       [](TutorState& s) {
         // Guided mode keeps the rule about scores in Free mode out of play, so that only the rule
         // under test is broken.
         s.tutorMode = TutorMode::Guided;
         s.correctCount = -1;
       },
       "the score is negative"},
      {"overflowed attempts", fresh,
       [](TutorState& s) {
         s.tutorMode = TutorMode::Guided;
         // The correct count of 0 is now also greater than the attempt count, so this case passes
         // only if the negative score is what gets reported.
         s.attemptCount = INT32_MIN;
       },
       "the score is negative"},
      {"more right than asked", fresh,
       [](TutorState& s) {
         s.tutorMode = TutorMode::Guided;
         // Both counts are positive, so only their comparison can fail: 2 right out of 1 asked.
         s.correctCount = 2;
         s.attemptCount = 1;
       },
       "correctCount 2 is more than attemptCount 1"},
      {"free mode with a score", fresh, [](TutorState& s) { s.attemptCount = 1; },
       "the mode is Free but the score is 0 correct out of 1"},
      {"free mode after a review that kept its counter", fresh,
       [](TutorState& s) { s.attemptCount = 64; }, "the mode is Free"},
  };
  for (const Case& c : cases) {
    // The change works on a copy, because the table is const and its start states are shared
    // between cases.
    TutorState state = c.start;
    // If the start state were already broken, the message found later could come from it and not
    // from the change.
    ASSERT_EQ(brokenInvariant(state), std::nullopt) << c.name << " starts from a good state";
    c.change(state);
    const std::optional<std::string> broken = brokenInvariant(state);
    // This has to be an ASSERT, as the next check dereferences the optional, which is undefined
    // when it is empty. A failure here ends the test, so later cases do not run.
    ASSERT_TRUE(broken.has_value()) << c.name;
    EXPECT_NE(broken->find(c.message), std::string::npos)
        << c.name << ": the message is \"" << *broken << "\"";
  }
}

}  // namespace
}  // namespace syllogrid
