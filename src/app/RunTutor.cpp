// Start-up, the main loop and the farewell screen.
#include "app/RunTutor.h"

#include <array>
#include <memory>
#include <string_view>

#include "entry/HandleKey.h"
#include "quiz/TestQuestion.h"
#include "review/Review.h"
#include "shell/MainScreen.h"

namespace syllogrid {

namespace {

// clang-format off
constexpr std::array<std::string_view, 5> CreditLines = {
    "A tutor for the categorical syllogism and its Venn diagram.",
    "Written and drawn by the Syllogrid team.",
    "Three circles, seven regions, sixty-four pairs of premises.",
    "The diagrams follow the method John Venn published in 1880.",
    "May every argument you meet be valid.",
};
// clang-format on

bool isQuitKey(const std::string& key) {
  return key == "q" || key == "Q";
}

void showFarewell(Tutor& tutor) {
  Screen& screen = tutor.screen;
  screen.clearScreen();
  tutor.diagram = {};
  showReadingNote(tutor);
  screen.printText("      Thanks for using ", EndLine::No);
  screen.printText(tutor.state.titleText, EndLine::Yes);
  for (std::string_view line : CreditLines) screen.printText(line, EndLine::Yes);
  screen.printText("", EndLine::Yes);
  screen.printText("Press any key to continue.", EndLine::Yes);
  tutor.keyWait = KeyWait::Farewell;
  while (pollKey(tutor).empty()) {
  }
}

}  // namespace

void connectCommands(Tutor& tutor) {
  tutor.commands.runReview = runReview;
  tutor.commands.runTestQuestion = runTestQuestion;
}

void startTutor(Tutor& tutor) {
  connectCommands(tutor);
  seedRandomFromOptionOrClock(tutor);
  TutorState& state = tutor.state;
  state.titleText = "SYLLOGRID 2.1";
  state.releaseText = "December 2000";
  state.keyText.clear();
  state.correctCount = 0;
  state.attemptCount = 0;
  state.firstCode = 0;
  state.secondCode = 0;
  state.premiseCount = 0;
  state.tutorMode = TutorMode::Free;
  state.universalKind = UniversalKind::None;
  state.entryState = EntryState::Empty;
  // The 640×200 screen with its text grid: cleared, cursor home, drawing in colour 1. The
  // palette (colour 0 shown as light grey) is applied by each front end as it presents.
  tutor.screen.clearScreen();
  tutor.screen.setDrawingColour(ForegroundColour);
  loadCatalogue(tutor.catalogue, tutor.options.reading);
  drawMainScreen(tutor);
}

void runTutor(Tutor& tutor) {
  startTutor(tutor);
  TutorState& state = tutor.state;
  state.keyText.clear();
  while (!isQuitKey(state.keyText)) {
    tutor.keyWait = KeyWait::Command;
    state.keyText = pollKey(tutor);
    handleKey(tutor);
  }
  showFarewell(tutor);
}

TutorRunEnd runTutorOn(Tutor& tutor) {
#if defined(__cpp_exceptions)
  try {
    runTutor(tutor);
    return {true, 0};
  } catch (const FrontEndStop& stop) {
    return {false, stop.exitStatus};
  }
#else
  // Built without exceptions (the browser build, whose front end never stops the tutor), a
  // run always ends at the farewell key.
  runTutor(tutor);
  return {true, 0};
#endif
}

TutorRun runTutorOn(FrontEnd& frontEnd, TutorOptions options) {
  // On the heap, so that the run can hand the tutor over as it ended.
  TutorRun run{std::make_unique<Tutor>(frontEnd, options), {}};
  frontEnd.attach(*run.tutor);
  run.end = runTutorOn(*run.tutor);
  return run;
}

}  // namespace syllogrid
