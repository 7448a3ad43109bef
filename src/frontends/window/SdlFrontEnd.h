// The window front end: the tutor's screen in an SDL2 window, its keys from SDL's events.
//
// The window opens hidden and shows itself at the first frame, titled with the tutor's title.
// pollKey sleeps in SDL_WaitEvent until a key arrives, so an idle tutor costs no processor
// time; the window redraws itself on its own only when it is exposed or resized. Closing the
// window or a signal ends the program from inside pollKey with a FrontEndStop, which the run
// driver catches; the core lets it pass untouched.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/window/PictureLayout.h"
#include "frontends/window/SignalWatch.h"
#include "screen/FrontEnd.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace syllogrid {

// The window could not start, or SDL failed under it; what() is one line for the user.
struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Set to 1, this environment variable lets the window run on SDL's invisible video drivers
// ("offscreen", "dummy"), which are otherwise taken as no display at all. Tests use it.
constexpr const char* AllowInvisibleVariable = "SYLLOGRID_WINDOW_ALLOW_INVISIBLE";

// Whether SDL picked a video driver that shows nothing, and no test asked for it.
bool isInvisibleVideoDriver(const std::string& driverName);

// Sets SDL's hints for the window and tells whether there is a display to try: on X11 and
// Wayland systems, DISPLAY or WAYLAND_DISPLAY must name one (or SDL_VIDEODRIVER a driver).
// Without one SDL is not started at all, since its probing would print its own complaints
// and end on an invisible driver anyway.
bool prepareVideo();

class SdlFrontEnd : public FrontEnd {
 public:
  // Opens the (hidden) window; throws WindowError when it cannot.
  SdlFrontEnd();
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;
  ~SdlFrontEnd() override;

  void present(const Framebuffer& frame) override;
  // Waits for the next key; never returns the empty text. The close button stops the tutor
  // with status 0, an ending signal with its status (cli/EndingSignals.h).
  std::string pollKey() override;
  TimeOfDay timeOfDay() override { return localTimeOfDay(); }

  // Keeps the window's title equal to the tutor's title text, read at every present, with the
  // note of its reading after it.
  void attach(const Tutor& tutor) override;

  // [SECTION] For tests
  struct Readback {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
  };
  // Draws the last frame as the window shows it and reads the drawn pixels back.
  Readback readBack();
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The picture's place in the window's drawing area as it is now.
  PictureRect picture() const;
  // Whether the window was asked to cover the screen, by the desktop or by its own hand.
  bool fullscreen() const;

 private:
  void handle(const SDL_Event& event);
  void draw();
  void redraw();
  void createTexture();
  void toggleFullscreen();

  // First, so that the signals are blocked before SDL starts any thread of its own.
  SignalWatch signals_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  const std::string* titleText_ = nullptr;
  std::string_view titleNote_;
  std::string shownTitle_;
  std::vector<std::uint32_t> argb_;
  bool shown_ = false;
  // Full screen made by moving and sizing the window, where the desktop offers none; the
  // place and size to go back to.
  bool fullscreenByHand_ = false;
  PictureRect windowedPlace_;
  std::deque<std::string> keys_;
};

}  // namespace syllogrid
