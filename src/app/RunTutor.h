// The whole life of the tutor: start-up, the main loop and the farewell screen.
#pragma once

#include "app/Tutor.h"

namespace syllogrid {

// Wires the test question and the review into premise entry's commands.
void connectCommands(Tutor& tutor);

// Runs the tutor from start-up to the farewell screen and its key. Returns when the program
// should end with exit status 0.
void runTutor(Tutor& tutor);

// The start-up steps before the main loop: seeding, state, screen, catalogue, main screen.
void startTutor(Tutor& tutor);

}  // namespace syllogrid
