// The window manager's offer of full screen, read from the X server's root window.
#include "frontends/window/DesktopFullscreen.h"

#include <SDL.h>
#include <SDL_syswm.h>

// Xlib's own calls need its library, and SDL's window information has its X11 part only when
// SDL was built for X11.
#if defined(SYLLOGRID_WINDOW_X11) && defined(SDL_VIDEO_DRIVER_X11)
#define SYLLOGRID_ASK_X11 1
#endif

#if defined(SYLLOGRID_ASK_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>
#endif

namespace syllogrid {

#if defined(SYLLOGRID_ASK_X11)
namespace {

// A window named by a stale property may be gone; its error then fails the read alone.
int ignoreXError(Display*, XErrorEvent*) {
  return 0;
}

// The 32-bit values of a window's property of the given type; none when it has none.
std::vector<unsigned long> property(Display* display, Window window, const char* name, Atom type) {
  std::vector<unsigned long> values;
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None) return values;
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long bytesAfter = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, atom, 0, 1024, False, type, &actualType, &format, &count,
                         &bytesAfter, &data) == Success &&
      actualType == type && format == 32 && data != nullptr) {
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    values.assign(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

// The window manager's own check window names itself, as a running one keeps it.
bool windowManagerRunning(Display* display, Window root) {
  const std::vector<unsigned long> check =
      property(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.size() != 1) return false;
  const std::vector<unsigned long> own =
      property(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  return own.size() == 1 && own[0] == check[0];
}

bool offersFullscreen(Display* display) {
  const Window root = DefaultRootWindow(display);
  if (!windowManagerRunning(display, root)) return false;
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (fullscreen == None) return false;
  for (unsigned long atom : property(display, root, "_NET_SUPPORTED", XA_ATOM)) {
    if (atom == fullscreen) return true;
  }
  return false;
}

}  // namespace
#endif

bool desktopHandlesFullscreen(SDL_Window* window) {
#if defined(SYLLOGRID_ASK_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  Display* display = info.info.x11.display;
  XSync(display, False);
  const auto previous = XSetErrorHandler(ignoreXError);
  const bool offered = offersFullscreen(display);
  XSync(display, False);
  XSetErrorHandler(previous);
  return offered;
#else
  (void)window;
  return true;
#endif
}

}  // namespace syllogrid
