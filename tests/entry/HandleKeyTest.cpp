// Tests of handleKey: the dispatch of key texts as a decision table, the entry rules over all
// 64 pairs of premises in both orders, the keys that are ignored without a trace, the
// commands "R", "S" and "T", and the closing step that redraws the implied marks.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <string_view>

#include "EntryFixture.h"
#include "diagram/DiagramGeometry.h"
#include "entry/PremiseLines.h"
#include "frontends/headless/ScriptedRun.h"
#include "shell/MainScreen.h"
#include "shell/ScreenLayout.h"

namespace syllogrid {
namespace {

constexpr std::string_view MajorLetters = "ABCDEFGH";
constexpr std::string_view MinorLetters = "IJKLMNOP";

bool isParticular(char letter) {
  return std::string_view("CDGHKLOP").find(letter) != std::string_view::npos;
}

std::string lowerCase(char letter) {
  return std::string(1, static_cast<char>(letter - 'A' + 'a'));
}

// [SECTION] Dispatch

TEST(DecideKeyTest, PremiseLettersAreTakenOnlyInTheStatesThatAcceptThem) {
  struct Case {
    EntryState state;
    std::string_view accepted;
  };
  // clang-format off
  const Case cases[] = {
      {EntryState::Empty,           "ABCDEFGHIJKLMNOP"},
      {EntryState::MajorUniversal,  "IJKLMNOP"},
      {EntryState::MinorUniversal,  "ABCDEFGH"},
      {EntryState::MajorParticular, "KLOP"},
      {EntryState::MinorParticular, "CDGH"},
      {EntryState::Complete,        ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (char letter = 'A'; letter <= 'P'; ++letter) {
      const bool expected = c.accepted.find(letter) != std::string_view::npos;
      for (const std::string& key : {std::string(1, letter), lowerCase(letter)}) {
        const KeyAction action = decideKey(key, c.state, TutorMode::Free);
        EXPECT_EQ(action.command == KeyCommand::Premise, expected)
            << key << " in state " << static_cast<int>(c.state);
        if (expected) {
          ASSERT_NE(action.premise, nullptr);
          EXPECT_EQ(action.premise->code, letter) << key;
        }
      }
    }
  }
}

TEST(DecideKeyTest, CommandsMatchOneCharacterInEitherCaseAndEverythingElseIsIgnored) {
  struct Case {
    std::string key;
    TutorMode mode;
    KeyCommand expected;
  };
  // clang-format off
  const Case cases[] = {
      {"R", TutorMode::Free,                KeyCommand::Review},
      {"r", TutorMode::Free,                KeyCommand::Review},
      {"R", TutorMode::ReviewStopRequested, KeyCommand::Review},
      {"R", TutorMode::Guided,              KeyCommand::Ignore},
      {"r", TutorMode::Guided,              KeyCommand::Ignore},
      {"S", TutorMode::Free,                KeyCommand::StartOver},
      {"s", TutorMode::Guided,              KeyCommand::StartOver},
      {"T", TutorMode::Free,                KeyCommand::Test},
      {"t", TutorMode::Guided,              KeyCommand::Test},
      {"",  TutorMode::Free,                KeyCommand::Ignore},
      {"Q", TutorMode::Free,                KeyCommand::Ignore},
      {"q", TutorMode::Free,                KeyCommand::Ignore},
      {"Z", TutorMode::Free,                KeyCommand::Ignore},
      {"x", TutorMode::Free,                KeyCommand::Ignore},
      {"1", TutorMode::Free,                KeyCommand::Ignore},
      {" ", TutorMode::Free,                KeyCommand::Ignore},
      {"\r", TutorMode::Free,               KeyCommand::Ignore},
      {"@", TutorMode::Free,                KeyCommand::Ignore},
      {"[", TutorMode::Free,                KeyCommand::Ignore},
      {"`", TutorMode::Free,                KeyCommand::Ignore},
      {"AB", TutorMode::Free,               KeyCommand::Ignore},
      {"aa", TutorMode::Free,               KeyCommand::Ignore},
      {"SS", TutorMode::Free,               KeyCommand::Ignore},
      {"T ", TutorMode::Free,               KeyCommand::Ignore},
      {std::string("\0H", 2), TutorMode::Free, KeyCommand::Ignore},
      {std::string("\0\x1e", 2), TutorMode::Free, KeyCommand::Ignore},
      {std::string("A\0", 2), TutorMode::Free, KeyCommand::Ignore},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (EntryState state : {EntryState::Empty, EntryState::Complete}) {
      const KeyAction action = decideKey(c.key, state, c.mode);
      EXPECT_EQ(action.command, c.expected) << "key of " << c.key.size() << " characters \""
                                            << c.key << "\" in mode " << static_cast<int>(c.mode);
    }
  }
}

// [SECTION] The entry rules on the screen

using EntryTest = EntryFixture;

TEST_F(EntryTest, EveryPairInAnAcceptedOrderEndsCompleteAndARefusedOrderLeavesNoTrace) {
  int accepted = 0;
  for (char major : MajorLetters) {
    for (char minor : MinorLetters) {
      for (bool majorFirst : {true, false}) {
        const char first = majorFirst ? major : minor;
        const char second = majorFirst ? minor : major;
        const std::string pair = {first, second};
        startTutor(tutor);
        press(std::string(1, first));
        const TutorState before = tutor.state;
        const Framebuffer beforeFrame = tutor.screen.frame();
        press(std::string(1, second));

        const bool shouldAccept = !(isParticular(first) && !isParticular(second));
        if (!shouldAccept) {
          TutorState after = tutor.state;
          after.keyText = before.keyText;
          EXPECT_EQ(after, before) << pair << ": state changed";
          EXPECT_TRUE(tutor.screen.frame() == beforeFrame) << pair << ": screen changed";
          continue;
        }
        ++accepted;
        EXPECT_EQ(tutor.state.entryState, EntryState::Complete) << pair;
        EXPECT_EQ(tutor.state.premiseCount, 2) << pair;
        const PremiseRow& majorRow = *findPremise(std::string(1, major));
        const PremiseRow& minorRow = *findPremise(std::string(1, minor));
        std::string row13 = std::string(PremiseArrow) + std::string(majorRow.text);
        std::string row14 = std::string(PremiseArrow) + std::string(minorRow.text);
        row13.resize(TextColumns, ' ');
        row14.resize(TextColumns, ' ');
        EXPECT_EQ(row(13), row13) << pair;
        EXPECT_EQ(row(14), row14) << pair;
        EXPECT_EQ(row(18).substr(0, TestLine.size()), TestLine) << pair;
      }
    }
  }
  // 16 pairs of two universal and 16 of two particular premises go in either order; the 32
  // mixed pairs only with the universal premise first.
  EXPECT_EQ(accepted, 96);
}

TEST_F(EntryTest, BothOrdersAndBothCasesOfAPairDrawTheSameScreen) {
  for (char major : MajorLetters) {
    for (char minor : MinorLetters) {
      const std::string pair = {major, minor};
      startTutor(tutor);
      const bool majorFirst = !isParticular(major) || isParticular(minor);
      press(
          {std::string(1, majorFirst ? major : minor), std::string(1, majorFirst ? minor : major)});
      const Framebuffer upper = tutor.screen.frame();
      const TutorState upperState = tutor.state;

      startTutor(tutor);
      press({lowerCase(majorFirst ? major : minor), lowerCase(majorFirst ? minor : major)});
      EXPECT_TRUE(tutor.screen.frame() == upper) << pair << " in lower case";
      TutorState lowerState = tutor.state;
      lowerState.keyText = upperState.keyText;
      EXPECT_EQ(lowerState, upperState) << pair << " in lower case";

      if (isParticular(major) != isParticular(minor)) continue;
      startTutor(tutor);
      press({std::string(1, minor), std::string(1, major)});
      EXPECT_TRUE(tutor.screen.frame() == upper) << pair << " minor premise first";
    }
  }
}

TEST_F(EntryTest, RecordedKindsHoldUniversalKindAsEachPremiseWasCounted) {
  struct Case {
    std::string first;
    std::string second;
    UniversalKind atOne;
    UniversalKind atTwo;
  };
  // clang-format off
  const Case cases[] = {
      {"A", "K", UniversalKind::MajorAffirmative, UniversalKind::MajorAffirmative},
      {"C", "K", UniversalKind::None,             UniversalKind::None},
      {"I", "A", UniversalKind::MinorAffirmative, UniversalKind::MajorAffirmative},
      {"E", "N", UniversalKind::MajorNegative,    UniversalKind::MinorNegative},
      {"m", "g", UniversalKind::MinorNegative,    UniversalKind::MinorNegative},
      {"J", "F", UniversalKind::MinorAffirmative, UniversalKind::MajorNegative},
  };
  // clang-format on
  for (const Case& c : cases) {
    startTutor(tutor);
    press({c.first, c.second});
    EXPECT_EQ(tutor.state.recordedKinds[0], c.atOne) << c.first << c.second;
    EXPECT_EQ(tutor.state.recordedKinds[1], c.atTwo) << c.first << c.second;
  }
}

// Each letter alone on a fresh diagram: a universal premise shades the two regions it declares
// empty, a particular one puts its "x" in the one cell where it belongs, as the straddle figure
// when both of its regions are open. A region is named by the circles it lies in.
TEST_F(EntryTest, EachLetterAloneDrawsItsPremise) {
  struct Case {
    char letter;
    std::array<bool, 7> shaded;  // S, P, M, SP, SM, PM, SPM
    int markRow;                 // the cell of the "x", 0 for none
    int markColumn;
    Point straddleStart;  // where the straddle figure starts, {0, 0} for an "x" printed alone
  };
  // clang-format off
  const Case cases[] = {
      //        S      P      M      SP     SM     PM     SPM
      {'A', {false, false, true,  false, true,  false, false}, 0, 0,  {}},           // All M are P
      {'B', {false, true,  false, true,  false, false, false}, 0, 0,  {}},           // All P are M
      {'C', {false, false, false, false, false, false, false}, 6, 31, {242, 38}},    // Some M are P
      {'D', {false, false, false, false, false, false, false}, 6, 31, {242, 38}},    // Some P are M
      {'E', {false, false, false, false, false, true,  true},  0, 0,  {}},           // No M are P
      {'F', {false, false, false, false, false, true,  true},  0, 0,  {}},           // No P are M
      {'G', {false, false, false, false, false, false, false}, 7, 26, {}},           // Some M are not P
      {'H', {false, false, false, false, false, false, false}, 3, 31, {}},           // Some P are not M
      {'I', {false, false, true,  false, false, true,  false}, 0, 0,  {}},           // All M are S
      {'J', {true,  false, false, true,  false, false, false}, 0, 0,  {}},           // All S are M
      {'K', {false, false, false, false, false, false, false}, 6, 28, {214, 38}},    // Some M are S
      {'L', {false, false, false, false, false, false, false}, 6, 28, {214, 38}},    // Some S are M
      {'M', {false, false, false, false, true,  false, true},  0, 0,  {}},           // No M are S
      {'N', {false, false, false, false, true,  false, true},  0, 0,  {}},           // No S are M
      {'O', {false, false, false, false, false, false, false}, 7, 33, {}},           // Some M are not S
      {'P', {false, false, false, false, false, false, false}, 3, 28, {214, 18}},    // Some S are not M
  };
  // clang-format on
  const char* const regionNames[] = {"S", "P", "M", "SP", "SM", "PM", "SPM"};
  for (const Case& c : cases) {
    startTutor(tutor);
    press(std::string(1, c.letter));
    const Framebuffer& frame = tutor.screen.frame();
    for (std::size_t r = 0; r < DiagramRegions.size(); ++r) {
      EXPECT_EQ(frame.at(DiagramRegions[r].test), c.shaded[r] ? ShadeColour : OpenColour)
          << c.letter << ": region " << regionNames[r];
    }
    for (int row = 1; row <= DiagramFrame.bottomRight.y / CellSize; ++row) {
      for (int column = 1; column <= DiagramFrame.bottomRight.x / CellSize; ++column) {
        const bool markHere = row == c.markRow && column == c.markColumn;
        EXPECT_EQ(readCell(frame, row, column) == 'x', markHere)
            << c.letter << ": row " << row << ", column " << column;
      }
    }
    // The straddle figure breaks the circle line just outside its top left corner.
    const bool straddles = c.straddleStart != Point{};
    bool blanked = false;
    for (const Colour colour : frame.pixels()) blanked = blanked || colour == BlankingColour;
    EXPECT_EQ(blanked, straddles) << c.letter;
    if (straddles) {
      EXPECT_EQ(frame.at(c.straddleStart.x - 1, c.straddleStart.y - 1), BlankingColour) << c.letter;
    }
  }
}

// [SECTION] Keys that do not apply

TEST_F(EntryTest, KeysThatDoNotApplyLeaveStateAndScreenAsTheyWere) {
  struct Case {
    std::deque<std::string> setUp;
    std::string key;
  };
  // clang-format off
  const Case cases[] = {
      {{},         ""},
      {{},         "Q"},
      {{},         "q"},
      {{},         "x"},
      {{},         "9"},
      {{},         " "},
      {{},         "\x1b"},
      {{},         "AB"},
      {{},         std::string("\0H", 2)},
      {{"A"},      ""},
      {{"A"},      "B"},
      {{"a"},      "h"},
      {{"A"},      "Z"},
      {{"C"},      "I"},
      {{"C"},      "d"},
      {{"K"},      "A"},
      {{"K"},      "l"},
      {{"I"},      "M"},
      {{"A", "K"}, "C"},
      {{"A", "K"}, "p"},
      {{"A", "K"}, "I"},
      {{"A", "K"}, ""},
      {{"A", "K"}, "kk"},
      {{"C", "K"}, std::string("\0;", 2)},
      {{"E", "M"}, "Q"},
  };
  // clang-format on
  for (const Case& c : cases) {
    startTutor(tutor);
    for (const std::string& key : c.setUp) press(key);
    TutorState before = tutor.state;
    const Framebuffer beforeFrame = tutor.screen.frame();
    press(c.key);
    before.keyText = c.key;
    std::string context;
    for (const std::string& key : c.setUp) context += key;
    context += " then a key of " + std::to_string(c.key.size()) + " characters \"" + c.key + "\"";
    EXPECT_EQ(tutor.state, before) << context;
    EXPECT_TRUE(tutor.screen.frame() == beforeFrame) << context;
  }
}

TEST(ClosingStepTest, AThousandEmptyPollsWhileCompleteLeaveEveryPixel) {
  for (const std::string pair : {"AK", "CK", "AI", "EK", "EM", "JH", "BN", "KC", "MC"}) {
    const std::deque<std::string> keys = {pair.substr(0, 1), pair.substr(1, 1)};
    ScriptedRun entered(keys);
    std::deque<std::string> withPolls = keys;
    withPolls.insert(withPolls.end(), 1000, "");
    ScriptedRun polled(withPolls);
    ASSERT_EQ(polled.state().entryState, EntryState::Complete) << pair;
    EXPECT_TRUE(polled.frame() == entered.frame()) << pair;
  }
}

// [SECTION] Commands

// What the stand-ins for the review and the test saw when premise entry called them.
struct CommandLog {
  int reviews = 0;
  int tests = 0;
  EntryState entryStateAtTest = EntryState::Complete;
  bool mainScreenAtTest = false;
  const Framebuffer* freshMainScreen = nullptr;
};
CommandLog commandLog;

void recordReview(Tutor&) {
  ++commandLog.reviews;
}

// Enters a pair of premises as the test does, after noting what it found.
void recordTest(Tutor& tutor) {
  ++commandLog.tests;
  commandLog.entryStateAtTest = tutor.state.entryState;
  commandLog.mainScreenAtTest =
      commandLog.freshMainScreen != nullptr && tutor.screen.frame() == *commandLog.freshMainScreen;
  tutor.state.tutorMode = TutorMode::Guided;
  for (const char* code : {"a", "k"}) {
    tutor.state.keyText = code;
    handleKey(tutor);
  }
  tutor.state.keyText = "v";
}

class CommandsTest : public EntryFixture {
 protected:
  void SetUp() override {
    restart();
    freshScreen = tutor.screen.frame();
    commandLog = CommandLog{};
    commandLog.freshMainScreen = &freshScreen;
  }
  // Starts the tutor again with the stand-ins in place of the review and the test.
  void restart() {
    startTutor(tutor);
    tutor.commands.runReview = recordReview;
    tutor.commands.runTestQuestion = recordTest;
  }
  Framebuffer freshScreen;
};

TEST_F(CommandsTest, StartOverZeroesTheScoreAndRedrawsAnEmptyMainScreen) {
  for (const std::string key : {"S", "s"}) {
    restart();
    press({"E", "k"});
    tutor.state.correctCount = 3;
    tutor.state.attemptCount = 5;
    tutor.state.tutorMode = TutorMode::Guided;
    press(key);
    EXPECT_EQ(tutor.state.correctCount, 0) << key;
    EXPECT_EQ(tutor.state.attemptCount, 0) << key;
    EXPECT_EQ(tutor.state.tutorMode, TutorMode::Free) << key;
    EXPECT_EQ(tutor.state.entryState, EntryState::Empty) << key;
    EXPECT_EQ(tutor.state.premiseCount, 0) << key;
    EXPECT_TRUE(tutor.screen.frame() == freshScreen) << key;
  }
}

TEST_F(CommandsTest, TestRedrawsTheMainScreenFirstAndTheClosingStepMarksItsPremises) {
  for (const std::string key : {"T", "t"}) {
    commandLog.tests = 0;
    restart();
    press("C");
    press(key);
    EXPECT_EQ(commandLog.tests, 1) << key;
    EXPECT_EQ(commandLog.entryStateAtTest, EntryState::Empty) << key;
    EXPECT_TRUE(commandLog.mainScreenAtTest) << key << ": the premise was not discarded";
    EXPECT_EQ(tutor.state.entryState, EntryState::Complete) << key;
    // The implied mark of "All M are P" is the figure from (242, 38).
    EXPECT_EQ(tutor.screen.readPixel({244, 40}), ForegroundColour) << key;
    EXPECT_EQ(tutor.screen.readPixel({241, 37}), BlankingColour) << key;
  }
}

TEST_F(CommandsTest, ReviewStartsOnlyOutsideGuidedMode) {
  press("R");
  press("r");
  EXPECT_EQ(commandLog.reviews, 2);
  tutor.state.tutorMode = TutorMode::Guided;
  const Framebuffer before = tutor.screen.frame();
  press("R");
  press("r");
  EXPECT_EQ(commandLog.reviews, 2);
  EXPECT_TRUE(tutor.screen.frame() == before);
  tutor.state.tutorMode = TutorMode::ReviewStopRequested;
  press("R");
  EXPECT_EQ(commandLog.reviews, 3);
}

TEST_F(CommandsTest, CommandsThatAreNotWiredDoNothing) {
  tutor.commands = {};
  press("R");
  EXPECT_TRUE(tutor.screen.frame() == freshScreen);
  press({"A", "K", "T"});
  EXPECT_TRUE(tutor.screen.frame() == freshScreen);
  EXPECT_EQ(tutor.state.entryState, EntryState::Empty);
}

}  // namespace
}  // namespace syllogrid
