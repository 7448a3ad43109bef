// The window tests' few direct words with the X server, kept apart from the rest because
// Xlib's macros (None, Status, Bool) clash with the test framework's names.
#include <chrono>
#include <thread>

#include "WindowTestSupport.h"

// After our own headers, whose names Xlib's macros would rewrite.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

namespace syllogrid {

unsigned long xWindowOf(SdlFrontEnd& window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window.window(), &info) != SDL_TRUE) return 0;
  if (info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

bool requestClose(unsigned long xWindow) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = xWindow;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(display, xWindow, False, NoEventMask, &event) != 0;
  XCloseDisplay(display);
  return sent;
}

bool destroyXWindow(unsigned long xWindow) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XDestroyWindow(display, xWindow);
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

namespace {

// An X error (a window partly off the screen, say) fails the read instead of ending the test.
int ignoreXError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

bool untilWindowGoes(unsigned long xWindow, const std::function<void()>& action) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XSetErrorHandler(ignoreXError);
  // Watched before the action, so that its end cannot come before the watch.
  XSelectInput(display, xWindow, StructureNotifyMask);
  XSync(display, False);
  action();
  bool gone = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!gone && std::chrono::steady_clock::now() < deadline) {
    if (XPending(display) == 0) {
      pollfd connection = {ConnectionNumber(display), POLLIN, 0};
      ::poll(&connection, 1, 100);
      continue;
    }
    XEvent event{};
    XNextEvent(display, &event);
    gone = (event.type == UnmapNotify && event.xunmap.window == xWindow) ||
           (event.type == DestroyNotify && event.xdestroywindow.window == xWindow);
  }
  XCloseDisplay(display);
  return gone;
}

bool readXWindow(unsigned long xWindow, SdlFrontEnd::Readback& shot) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XSetErrorHandler(ignoreXError);
  XWindowAttributes attributes{};
  XImage* image = nullptr;
  if (XGetWindowAttributes(display, xWindow, &attributes) != 0) {
    image = XGetImage(display, xWindow, 0, 0, static_cast<unsigned>(attributes.width),
                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  }
  if (image != nullptr) {
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.pixels.assign(static_cast<std::size_t>(shot.width) * shot.height, 0);
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        shot.pixels[static_cast<std::size_t>(y) * shot.width + x] =
            static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
      }
    }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return image != nullptr;
}

namespace {

// The one window that a window's _NET_SUPPORTING_WM_CHECK names, or 0.
Window checkWindowOf(Display* display, Window window) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return 0;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1) {
    named = *reinterpret_cast<const Window*>(data);
  }
  if (data != nullptr) XFree(data);
  return named;
}

}  // namespace

bool windowManagerRunning() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  // A window manager that has ended leaves its root property naming a window now gone.
  XSetErrorHandler(ignoreXError);
  const Window check = checkWindowOf(display, DefaultRootWindow(display));
  const bool running = check != 0 && checkWindowOf(display, check) == check;
  XCloseDisplay(display);
  return running;
}

bool windowManagerTakesWindows() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XSetErrorHandler(ignoreXError);
  const Window probe =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 16, 16, 0, 0, 0);
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  bool taken = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!taken && std::chrono::steady_clock::now() < deadline) {
    // Asked again each round: a manager still starting may leave the request waiting until
    // another event reaches it. Once the window is mapped, asking again does nothing.
    XMapWindow(display, probe);
    XSync(display, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    taken = XGetWindowProperty(display, probe, wmState, 0, 2, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            type != None;
    if (data != nullptr) XFree(data);
    if (!taken) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  XDestroyWindow(display, probe);
  XSync(display, False);
  XCloseDisplay(display);
  return taken;
}

}  // namespace syllogrid
