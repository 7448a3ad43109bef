// What the window's display tests share: keys pushed into SDL's queue as the events a real
// keyboard makes, a tutor run on the window that stops after a number of keys, and the
// comparison of the window's pixels with the headless screen.
#pragma once

#include <SDL.h>
#include <sys/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "frontends/window/SdlFrontEnd.h"
#include "screen/Framebuffer.h"
#include "shell/Tutor.h"

namespace syllogrid {

// Hands the tutor's calls to the window and stops it at the poll after `keys` keys, the way
// the headless run stops when its script is used up.
class CountedFrontEnd : public FrontEnd {
 public:
  CountedFrontEnd(SdlFrontEnd& window, int keys) : window_(window), keysLeft_(keys) {}
  void attach(const Tutor& tutor) override { window_.attach(tutor); }
  void present(const Framebuffer& frame) override { window_.present(frame); }
  // Stops the tutor at the poll after the last key a test allowed.
  std::string pollKey() override {
    if (keysLeft_ == 0) {
      keysDone_ = true;
      throw FrontEndStop{0};
    }
    --keysLeft_;
    askedForKey_ = true;
    return window_.pollKey();
  }
  TimeOfDay timeOfDay() override { return window_.timeOfDay(); }
  bool keysDone() const { return keysDone_; }
  // Whether the tutor has asked the window for a key; read from any thread.
  bool askedForKey() const { return askedForKey_; }

 private:
  SdlFrontEnd& window_;
  int keysLeft_ = 0;
  bool keysDone_ = false;
  std::atomic<bool> askedForKey_ = false;
};

// A tutor run on a window, with seed 0 like the headless reference runs.
struct WindowRun {
  enum class End { KeysDone, Returned, Stopped };
  std::unique_ptr<CountedFrontEnd> frontEnd;
  std::unique_ptr<Tutor> tutor;
  End end = End::KeysDone;
  int stopStatus = -1;
};

// Runs the tutor on `window` until it has taken `keys` keys, returns or is stopped. A
// negative `keys` sets no limit.
WindowRun runOnWindow(SdlFrontEnd& window, int keys, Reading reading = Reading::Traditional);

// Runs the tutor on `window` with no limit of keys, and meanwhile, on a thread of its own, does
// `action` once the tutor sleeps in its wait for its first key: it has asked the window for
// one and its thread sleeps, as /proc says. When that has not happened in 30 seconds, the
// test fails and `action` is done all the same, so that the run ends.
WindowRun runOnWindowDoingWhenItWaits(SdlFrontEnd& window, const std::function<void()>& action);

// Pushes the SDL event that a keyboard makes for this key text: text input for a printable
// character, a key-down event for the others.
void pushKey(const std::string& keyText);
void pushKeyDown(SDL_Keycode sym, std::uint16_t modifiers = KMOD_NONE, bool repeat = false);
void pushText(const char* text);

// Processes the window's pending events (through a pushed key that it then reads) until its
// drawing area is `width` × `height`, for at most two seconds; returns whether it got there.
bool settleAtSize(SdlFrontEnd& window, int width, int height);

// The X11 window that shows `window`, or 0 when it is none.
unsigned long xWindowOf(SdlFrontEnd& window);

// Asks the window to close, as a window manager does for its close button: a WM_PROTOCOLS
// message with WM_DELETE_WINDOW, sent over a connection of its own. Returns whether it went.
bool requestClose(unsigned long xWindow);

// Destroys the window from a connection of its own, as any X client may; returns whether
// the request went.
bool destroyXWindow(unsigned long xWindow);

// Does `action` and then waits, for at most 20 seconds, until the X window is unmapped or
// destroyed; returns whether it went.
bool untilWindowGoes(unsigned long xWindow, const std::function<void()>& action);

// What the X server shows in the window now, read over a connection of its own, as a
// screenshot would; false when it cannot be read.
bool readXWindow(unsigned long xWindow, SdlFrontEnd::Readback& shot);

// "" when the window's pixels show `frame` mapped through the palette into the picture
// rectangle, with black around it; else what differs. A mismatch also writes the window's
// pixels to `<name>-ACTUAL.ppm` in the working directory for a person to look at; with an
// empty name it only says "differs".
std::string pictureMismatch(const SdlFrontEnd::Readback& shot, const Framebuffer& frame,
                            const std::string& name);

// "" when every row and column of the screen shows in the window, each pixel at least one
// window pixel long: a row of the screen read across the middle of its band of window rows
// has the same runs of colours, none shorter, and so has a column read down the middle of its
// band (or its neighbour's, where the renderer rounds the other way). Else the first screen
// row or column that lost a pixel, as a letter that loses a column would.
std::string lostLines(const SdlFrontEnd::Readback& shot, const Framebuffer& frame);

// The X server's root window names a running window manager.
bool windowManagerRunning();

// A window of the test's own, mapped over a connection of its own, is taken in by a window
// manager (given WM_STATE) within 30 seconds; the window is destroyed again. A manager that
// has taken one window has ended its start and handles map requests as they come: one that
// names itself on the root window may still be starting, and a window mapped then may wait
// for ever.
bool windowManagerTakesWindows();

}  // namespace syllogrid
