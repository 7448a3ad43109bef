// The window front end as the program sees it: whether a window can be shown here, and the
// whole tutor run in one. Nothing of SDL shows through this header.
#pragma once

namespace syllogrid {

// Whether SDL finds a graphical display to open a window on. An invisible stand-in that SDL
// falls back to when there is none does not count.
bool windowDisplayAvailable();

// Builds the one tutor on a window and runs it to its end. Returns the exit status: 0 after
// the farewell key or the window's close button, 128 plus the signal's number after SIGINT
// (130), SIGTERM (143) or SIGHUP (129), and 1, with one line on standard error, when the
// window cannot start or fails.
int runWindowTutor();

}  // namespace syllogrid
