// What ends the window when its X server turns against it: the window destroyed by another
// client, the connection killed or the server gone. Xlib's own handlers would print a report
// of several lines (or SDL's, one that names the failed request); these print one line
// saying what happened, and end the program with status 1, as a window that cannot go on.
#pragma once

namespace syllogrid {

// Installs the handlers for the whole process, for a window about to open. Call it before SDL
// starts its video and again once SDL's X11 video is up. SDL keeps the handler it finds and
// puts it back just before it closes its connections to the display, where errors about the
// window it has destroyed may still arrive: the handler it finds must be this one, not Xlib's,
// which would end a clean exit with status 1. The second call puts this one before SDL's own.
// Does nothing where the window was built without X11.
void watchXErrors();

// From now on the window is being closed: errors about the resources it is giving up no
// longer end the program, which is ending anyway with its own status (until watchXErrors()
// for another window).
void windowClosing();

}  // namespace syllogrid
