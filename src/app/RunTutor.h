// The whole life of the tutor: start-up, the main loop and the farewell screen, and the one
// driver that every front end runs it with.
#pragma once

#include <memory>

#include "shell/Tutor.h"

namespace syllogrid {

// Wires the test question and the review into premise entry's commands.
void connectCommands(Tutor& tutor);

// Runs the tutor from start-up to the farewell screen and its key. Returns when the program
// should end with exit status 0; a front end's FrontEndStop passes through.
void runTutor(Tutor& tutor);

// The start-up steps before the main loop: seeding, state, screen, catalogue, main screen.
void startTutor(Tutor& tutor);

// How a run of the tutor ended.
struct TutorRunEnd {
  // Whether the program reached its own end: the farewell screen, then a key.
  bool finished = false;
  // The program's exit status: 0 after the farewell key, or the status its front end stopped
  // it with.
  int exitStatus = 0;
};

// Runs a tutor already built and catches the stop of its front end.
TutorRunEnd runTutorOn(Tutor& tutor);

// A finished run: how it ended, and the tutor as it was then.
struct TutorRun {
  std::unique_ptr<Tutor> tutor;
  TutorRunEnd end;
};

// The one way every front end runs the tutor, and the one place a program builds it: builds
// the tutor on the front end with the options, attaches the front end to it (FrontEnd::attach),
// runs it and catches the front end's stop.
TutorRun runTutorOn(FrontEnd& frontEnd, TutorOptions options);

}  // namespace syllogrid
