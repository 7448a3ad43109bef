// The premise rows by entry state, and the prompt for the second premise.
#include "entry/PremiseLines.h"

#include <cassert>
#include <cstddef>

namespace syllogrid {

namespace {

// A premise row: the arrow, then the premise text, which ends the line. The text begins in
// column 63.
void printPremiseRow(Screen& screen, std::string_view premiseText) {
  screen.printText(PremiseArrow, EndLine::No);
  screen.printText(premiseText, EndLine::Yes);
}

}  // namespace

// The caller must already have set the premise text, universalKind and entryState, as enterPremise
// does, because all three are read here.
void showPremiseLines(Tutor& tutor) {
  TutorState& state = tutor.state;
  Screen& screen = tutor.screen;
  assert(state.premiseCount >= 0 && state.premiseCount < 2 &&
         "an entry holds two premises at most");
  // Counting comes first, so the premise's position is premiseCount - 1: the second premise raises
  // the count to 2 and is recorded at index 1.
  ++state.premiseCount;
  // A particular premise does not set universalKind, so it records the kind already there. After A
  // and then K, both positions hold MajorAffirmative.
  state.recordedKinds[static_cast<std::size_t>(state.premiseCount - 1)] = state.universalKind;
  // Replaces the state that the second premise's row left, so the switch rewrites both rows
  // whichever side came last.
  if (state.premiseCount == 2) state.entryState = EntryState::Complete;

  switch (state.entryState) {
    // After a universal premise every letter of the other side can still be taken, so the other
    // row is left alone.
    case EntryState::MajorUniversal:
      screen.moveCursor(MajorPremiseRow, 1);
      printPremiseRow(screen, state.majorPremiseText);
      showPrompt(tutor);
      break;
    case EntryState::MinorUniversal:
      screen.moveCursor(MinorPremiseRow, 1);
      printPremiseRow(screen, state.minorPremiseText);
      showPrompt(tutor);
      break;
    // After a particular premise only particular ones of the other side are accepted, so that
    // side's row is rewritten without its universal letters.
    case EntryState::MajorParticular:
      screen.moveCursor(MajorPremiseRow, 1);
      printPremiseRow(screen, state.majorPremiseText);
      screen.printText(RemainingMinorLine, EndLine::Yes);
      showPrompt(tutor);
      break;
    case EntryState::MinorParticular:
      screen.moveCursor(MajorPremiseRow, 1);
      screen.printText(RemainingMajorLine, EndLine::Yes);
      printPremiseRow(screen, state.minorPremiseText);
      showPrompt(tutor);
      break;
    case EntryState::Complete:
      screen.moveCursor(MajorPremiseRow, 1);
      printPremiseRow(screen, state.majorPremiseText);
      printPremiseRow(screen, state.minorPremiseText);
      if (state.tutorMode != TutorMode::Guided) {
        screen.moveCursor(PromptRow, 1);
        screen.printText(TestLine, EndLine::Yes);
      }
      break;
    case EntryState::Empty:
      assert(false && "a premise has just been entered");
      break;
  }
}

void showPrompt(Tutor& tutor) {
  Screen& screen = tutor.screen;
  screen.moveCursor(PromptRow, 1);
  if (tutor.state.tutorMode == TutorMode::Guided) {
    screen.printText(blanks(BlankLineWidth), EndLine::Yes);
  } else {
    screen.printText(SecondPremisePrompt, EndLine::Yes);
  }
  for (int i = 0; i < 4; ++i) screen.printText(blanks(BlankLineWidth), EndLine::Yes);
}

}  // namespace syllogrid
