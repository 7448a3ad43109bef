// The X error handlers. Xlib calls them from inside any of its calls, so they only write
// their line and end the process: nothing may be thrown through Xlib, and the display they
// would clean up is gone.
#include "frontends/window/XErrors.h"

// Before Xlib's headers, whose macros (None, Bool) would clash with the tutor's names.
#include "cli/ProgramEdge.h"
#include "frontends/window/StartupWatch.h"
#include "frontends/window/WindowModule.h"

#if SYLLOGRID_WINDOW_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <csignal>
#endif

namespace syllogrid {

#if SYLLOGRID_WINDOW_X11

namespace {

volatile std::sig_atomic_t closing = 0;

[[noreturn]] void endWith(const char* problem) {
  reportWindowProblem(problem);
  ::_exit(1);
}

int onProtocolError(Display*, XErrorEvent* error) {
  // While the window closes, SDL's last requests may name the window it has just destroyed;
  // and an event sent to a window that is gone (SDL wakes its own wait with one) loses
  // nothing.
  if (closing != 0) return 0;
  if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
  // SDL's probes put handlers of their own around the requests that may fail; an error that
  // gets here is one the window cannot go on from.
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    endWith("the window was closed by another program");
  }
  endWith("the display refused a request of the window");
}

int onConnectionError(Display*) {
  endWith("lost the connection to the display");
}

}  // namespace

void watchXErrors() {
  closing = 0;
  XSetErrorHandler(onProtocolError);
  XSetIOErrorHandler(onConnectionError);
}

void windowClosing() {
  closing = 1;
}

#else

void watchXErrors() {}
void windowClosing() {}

#endif

}  // namespace syllogrid
