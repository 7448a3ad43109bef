// Whether the desktop under the window can take it to full screen and back by itself.
//
// On X11, full screen is a request to the window manager (the _NET_WM_STATE_FULLSCREEN state).
// With no window manager, or one that does not know that state, nothing answers it; SDL then
// still takes the window for the size of the screen and draws for that size into a window
// that never grew. The window front end asks this first and, where nobody would answer,
// covers the screen by moving and sizing the window itself.
#pragma once

struct SDL_Window;

namespace syllogrid {

// False only on X11 when no running window manager offers full screen; true elsewhere.
bool desktopHandlesFullscreen(SDL_Window* window);

}  // namespace syllogrid
