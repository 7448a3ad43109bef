// The walk through all 64 diagrams: the pairs in their order, the counter, the help line and
// the wait between diagrams.
#include "review/Review.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "entry/HandleKey.h"
#include "shell/MainScreen.h"
#include "shell/ScreenLayout.h"

namespace syllogrid {

namespace {

constexpr std::string_view HelpLine =
    "S=Start Over         SPACE=View Next Diagram           Q=Quit";
static_assert(HelpLine.size() == 61);

constexpr int CodeCount = 16;

// The second letters shown after each first letter, by code (1 = "A" … 16 = "P"). A universal
// major premise goes with every minor premise, a particular major premise follows a universal
// minor premise, and two particular premises go major first; so every pair is entered with
// its universal premise first.
struct SecondCodes {
  std::array<std::int16_t, 8> codes = {};
  int count = 0;
};

constexpr SecondCodes AllMinor = {{9, 10, 11, 12, 13, 14, 15, 16}, 8};
constexpr SecondCodes ParticularMinor = {{11, 12, 15, 16}, 4};
constexpr SecondCodes ParticularMajor = {{3, 4, 7, 8}, 4};
constexpr SecondCodes NoCodes = {{}, 0};

// clang-format off
constexpr std::array<SecondCodes, CodeCount> secondCodesAfter = {
  AllMinor,         // A
  AllMinor,         // B
  ParticularMinor,  // C
  ParticularMinor,  // D
  AllMinor,         // E
  AllMinor,         // F
  ParticularMinor,  // G
  ParticularMinor,  // H
  ParticularMajor,  // I
  ParticularMajor,  // J
  NoCodes,          // K
  NoCodes,          // L
  ParticularMajor,  // M
  ParticularMajor,  // N
  NoCodes,          // O
  NoCodes,          // P
};
// clang-format on

constexpr int pairCount() {
  int count = 0;
  for (const SecondCodes& seconds : secondCodesAfter) count += seconds.count;
  return count;
}
static_assert(pairCount() == ReviewPairCount, "the walk shows each of the 8 × 8 pairs once");

// The premise letter of a code: 1 is "A", 16 is "P".
std::string letterOf(int code) {
  assert(code >= 1 && code <= CodeCount && "premise code out of range");
  return std::string(1, static_cast<char>(64 + code));
}

bool endsReviewWait(const std::string& key) {
  return key == " " || key == "S" || key == "s" || key == "Q" || key == "q";
}

}  // namespace

void runReview(Tutor& tutor) {
  TutorState& state = tutor.state;
  drawMainScreen(tutor);
  state.attemptCount = 0;
  state.tutorMode = TutorMode::Guided;
  bool stopped = false;
  for (int first = 1; first <= CodeCount && !stopped; ++first) {
    state.firstCode = static_cast<std::int16_t>(first);
    const SecondCodes& seconds = secondCodesAfter[static_cast<std::size_t>(first - 1)];
    for (int i = 0; i < seconds.count && !stopped; ++i) {
      state.secondCode = seconds.codes[static_cast<std::size_t>(i)];
      reviewStep(tutor);
      stopped = state.tutorMode == TutorMode::ReviewStopRequested;
    }
  }
  state.tutorMode = TutorMode::Free;
  state.attemptCount = 0;
  drawMainScreen(tutor);
}

void reviewStep(Tutor& tutor) {
  TutorState& state = tutor.state;
  Screen& screen = tutor.screen;
  state.keyText = letterOf(state.firstCode);
  handleKey(tutor);
  state.keyText = letterOf(state.secondCode);
  handleKey(tutor);
  ++state.attemptCount;

  screen.moveCursor(ReviewCounterRow, ReviewCounterColumn);
  screen.printInteger(state.attemptCount, EndLine::Yes);
  screen.moveCursor(ReviewHelpRow, 1);
  screen.printText(HelpLine, EndLine::Yes);
  screen.printText(blanks(BlankLineWidth), EndLine::Yes);
  screen.printText(blanks(BlankLineWidth), EndLine::Yes);

  tutor.keyWait = KeyWait::ReviewStep;
  do {
    state.keyText = pollKey(tutor);
  } while (!endsReviewWait(state.keyText));
  if (state.keyText != " ") state.tutorMode = TutorMode::ReviewStopRequested;
  drawMainScreen(tutor);
}

}  // namespace syllogrid
