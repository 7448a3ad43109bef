// The whole life of the tutor: start-up, the main loop and the farewell screen, and the one
// driver that every front end runs it with.
#pragma once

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

// Runs the tutor and catches the stop of its front end: the one way every front end runs it.
TutorRunEnd runTutorOn(Tutor& tutor);

// Builds a tutor on the front end, runs it and returns the program's exit status.
int runTutorOn(FrontEnd& frontEnd, TutorOptions options);

}  // namespace syllogrid
