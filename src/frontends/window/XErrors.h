// What ends the window when its X server turns against it: the window destroyed by another
// client, the connection killed or the server gone. Xlib's own handlers would print a report
// of several lines (or SDL's, one that names the failed request); these print one line
// saying what happened, and end the program with status 1, as a window that cannot go on.
#pragma once

namespace syllogrid {

// Installs the handlers for the whole process; call once SDL's X11 video is up, after SDL has
// installed its own. Does nothing where the window was built without X11.
void watchXErrors();

// From now on the window is being closed: errors about the resources it is giving up no
// longer end the program, which is ending anyway with its own status.
void windowClosing();

}  // namespace syllogrid
