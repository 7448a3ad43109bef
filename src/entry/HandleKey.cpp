// The dispatch of handleKey and its closing step.
#include "entry/HandleKey.h"

#include <cassert>

#include "diagram/Marks.h"
#include "entry/PremiseLines.h"
#include "shell/MainScreen.h"

namespace syllogrid {

void enterPremise(Tutor& tutor, const PremiseRow& row) {
  TutorState& state = tutor.state;
  assert(row.acceptedIn.contains(state.entryState) && "premise not accepted in this state");
  // The diagram goes first: a mark routine reads the shading already on the screen.
  row.routine(tutor.screen, tutor.diagram);
  if (row.kindSet) state.universalKind = *row.kindSet;
  (row.side == Side::Major ? state.majorPremiseText : state.minorPremiseText) = row.text;
  state.entryState = row.leaves;
  showPremiseLines(tutor);
}

void handleKey(Tutor& tutor) {
  TutorState& state = tutor.state;
  const KeyAction action = decideKey(state.keyText, state.entryState, state.tutorMode);
  switch (action.command) {
    case KeyCommand::Premise:
      enterPremise(tutor, *action.premise);
      break;
    case KeyCommand::Review:
      if (tutor.commands.runReview != nullptr) tutor.commands.runReview(tutor);
      break;
    case KeyCommand::StartOver:
      state.correctCount = 0;
      state.attemptCount = 0;
      state.tutorMode = TutorMode::Free;
      drawMainScreen(tutor);
      break;
    case KeyCommand::Test:
      drawMainScreen(tutor);
      if (tutor.commands.runTestQuestion != nullptr) tutor.commands.runTestQuestion(tutor);
      break;
    case KeyCommand::Ignore:
      break;
  }
  // The implied marks are drawn again on every call while the entry is complete; they land on
  // the same pixels each time, so the picture stays as it was.
  if (state.premiseCount == 2) {
    markExistentialImport(tutor.screen, tutor.diagram, state.recordedKinds, tutor.options.reading);
  }
}

}  // namespace syllogrid
