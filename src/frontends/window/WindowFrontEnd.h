// The window front end as the program sees it: whether a window can be shown here, and the
// whole tutor run in one. Nothing of SDL shows through this header.
#pragma once

#include "shell/Tutor.h"

namespace syllogrid {

// Whether SDL finds a graphical display to open a window on. An invisible stand-in that SDL
// falls back to when there is none does not count.
bool windowDisplayAvailable();

// Runs the tutor in a window, with `options` (a fixed seed, say), to its end. Returns the exit
// status: 0 after the farewell key or the window's close button, that of the ending signal
// after SIGINT (130), SIGTERM (143), SIGHUP (129) or SIGQUIT (131), and 1, with one line on
// standard error, when the window cannot start or fails.
int runWindowTutor(TutorOptions options);

}  // namespace syllogrid
