// The window front end's SDL side: the window, its renderer and its event wait.
#include "frontends/window/SdlFrontEnd.h"

#include <SDL.h>

#include <cstdlib>

#include "cli/EndingSignals.h"
#include "frontends/window/DesktopFullscreen.h"
#include "frontends/window/SdlKeys.h"
#include "frontends/window/StartupWatch.h"
#include "frontends/window/WindowModule.h"
#include "frontends/window/XErrors.h"
#include "screen/Palette.h"
#include "shell/MainScreen.h"
#include "shell/Tutor.h"

namespace syllogrid {

namespace {

std::string sdlError(const std::string& what) {
  return what + ": " + SDL_GetError();
}

constexpr std::uint32_t argb(Rgb colour) {
  return 0xFF000000U | static_cast<std::uint32_t>(colour.red) << 16 |
         static_cast<std::uint32_t>(colour.green) << 8 | colour.blue;
}

// Ends SDL's video when the window cannot start; X errors that its closing connections still
// bring concern a window the program has given up.
void quitVideo() {
  windowClosing();
  SDL_Quit();
}

bool drawsFewerPixelsThanShown(SDL_Window* window, SDL_Renderer* renderer) {
  int drawnWidth = 0;
  int drawnHeight = 0;
  int shownWidth = 0;
  int shownHeight = 0;
  SDL_GetRendererOutputSize(renderer, &drawnWidth, &drawnHeight);
  SDL_GetWindowSizeInPixels(window, &shownWidth, &shownHeight);
  return drawnWidth < shownWidth || drawnHeight < shownHeight;
}

}  // namespace

bool isInvisibleVideoDriver(const std::string& driverName) {
  if (driverName != "offscreen" && driverName != "dummy") return false;
  const char* allow = std::getenv(AllowInvisibleVariable);
  return allow == nullptr || std::string(allow) != "1";
}

bool prepareVideo() {
  // The program ends on signals itself, with their own exit statuses; SDL's handlers would
  // turn them into a close request. A tutor left open is no reason to hold off the screen
  // saver.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The picture is 640×200 and drawn only when it changes, so the processor draws it: that
  // needs no graphics driver, and an OpenGL one (Mesa's, say) would bring a dozen threads and
  // some 90 MB along. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still choose others.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
  const DisplayVariables named = displayVariables();
  if (named.videoDriver) return true;
  const bool x11 = named.x11;
  const bool wayland = named.wayland;
  // With only one of the two, SDL tries only that one: it has nothing else to fall back to
  // but the invisible driver. SDL_VIDEODRIVER, were it set, would still win over this hint.
  if (x11 && !wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (wayland && !x11) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
  return x11 || wayland;
#else
  return true;
#endif
}

// [SECTION] Start and end

SdlFrontEnd::SdlFrontEnd()
    : signals_(SDL_RegisterEvents(1)), argb_(ScreenWidth * ScreenHeight, argb(Palette[0])) {
  if (!prepareVideo()) throw WindowError(NoDisplayMessage);
  // Quiet and bounded in time: the display may complain, or never answer.
  const StartupStretch startup(signals_);
  const auto failure = [&](const std::string& problem) {
    return WindowError(withLibraryWords(problem, startup.messages));
  };
  // Before SDL starts, so that the X error handler SDL puts back as it ends is the window's.
  watchXErrors();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw failure(sdlError("cannot start SDL's video"));
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || isInvisibleVideoDriver(driver)) {
    quitVideo();
    throw failure(NoDisplayMessage);
  }
  if (std::string(driver) == "x11") watchXErrors();

  WindowSize size = DefaultWindowSize;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    size = startWindowSize(usable.w, usable.h);
  }
  window_ =
      SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    const WindowError error = failure(sdlError("cannot open the window"));
    quitVideo();
    throw error;
  }
  SDL_SetWindowMinimumSize(window_, MinimumWindowSize.width, MinimumWindowSize.height);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  // Some systems have no software surface for a window (Wayland's SDL has none), and on a
  // high-density display some give one of fewer pixels than the window shows, which would be
  // blurred up; there a graphics renderer draws into the window's real pixels instead.
  if (renderer_ != nullptr && drawsFewerPixelsThanShown(window_, renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (renderer_ == nullptr) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
  }
  if (renderer_ == nullptr) {
    const WindowError error = failure(sdlError("cannot draw in the window"));
    SDL_DestroyWindow(window_);
    quitVideo();
    throw error;
  }
  createTexture();
  if (texture_ == nullptr) {
    const WindowError error = failure(sdlError("cannot make the window's picture"));
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    quitVideo();
    throw error;
  }
  SDL_StartTextInput();
}

SdlFrontEnd::~SdlFrontEnd() {
  windowClosing();
  SDL_StopTextInput();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlFrontEnd::createTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                               ScreenWidth, ScreenHeight);
  if (texture_ != nullptr) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

// [SECTION] Presenting

void SdlFrontEnd::attach(const Tutor& tutor) {
  titleText_ = &tutor.state.titleText;
  titleNote_ = readingTitleNote(tutor.options.reading);
}

void SdlFrontEnd::present(const Framebuffer& frame) {
  const std::vector<Colour>& pixels = frame.pixels();
  for (std::size_t i = 0; i < pixels.size(); ++i) argb_[i] = argb(Palette[pixels[i] & 0x0F]);
  if (titleText_ != nullptr) {
    const std::string_view text = *titleText_;
    const bool shown = shownTitle_.size() == text.size() + titleNote_.size() &&
                       shownTitle_.starts_with(text) && shownTitle_.ends_with(titleNote_);
    if (!shown) {
      shownTitle_.assign(text).append(titleNote_);
      SDL_SetWindowTitle(window_, shownTitle_.c_str());
    }
  }
  if (!shown_) {
    // The first showing waits for the display to map the window: quiet and bounded too.
    const StartupStretch startup(signals_);
    SDL_ShowWindow(window_);
    shown_ = true;
    redraw();
    return;
  }
  redraw();
}

PictureRect SdlFrontEnd::picture() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return pictureRect(width, height);
}

void SdlFrontEnd::draw() {
  // A texture lost with its device is made again; the picture is uploaded whole each time,
  // which for 640×200 pixels costs less than the drawing itself.
  if (texture_ == nullptr) createTexture();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const PictureRect place = picture();
  if (texture_ != nullptr && place.width > 0) {
    SDL_UpdateTexture(texture_, nullptr, argb_.data(), ScreenWidth * 4);
    const SDL_Rect target = {place.x, place.y, place.width, place.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  }
}

void SdlFrontEnd::redraw() {
  draw();
  SDL_RenderPresent(renderer_);
}

SdlFrontEnd::Readback SdlFrontEnd::readBack() {
  draw();
  Readback result;
  SDL_GetRendererOutputSize(renderer_, &result.width, &result.height);
  result.pixels.assign(static_cast<std::size_t>(result.width) * result.height, 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, result.pixels.data(),
                           result.width * 4) != 0) {
    throw WindowError(sdlError("cannot read the window's pixels"));
  }
  for (std::uint32_t& pixel : result.pixels) pixel &= 0x00FFFFFFU;
  SDL_RenderPresent(renderer_);
  return result;
}

bool SdlFrontEnd::fullscreen() const {
  return fullscreenByHand_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Either way the window's new size comes back as a size-change event, on which the picture is
// laid out again for the size the renderer then reports.
void SdlFrontEnd::toggleFullscreen() {
  if (fullscreenByHand_) {
    fullscreenByHand_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowedPlace_.width, windowedPlace_.height);
    SDL_SetWindowPosition(window_, windowedPlace_.x, windowedPlace_.y);
  } else if (fullscreen()) {
    SDL_SetWindowFullscreen(window_, 0);
  } else if (desktopHandlesFullscreen(window_)) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_Rect screen{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayBounds(display, &screen) != 0) return;
    SDL_GetWindowPosition(window_, &windowedPlace_.x, &windowedPlace_.y);
    SDL_GetWindowSize(window_, &windowedPlace_.width, &windowedPlace_.height);
    fullscreenByHand_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
  }
  redraw();
}

// [SECTION] Keys and events

std::string SdlFrontEnd::pollKey() {
  for (;;) {
    if (const int signalNumber = signals_.caught(); signalNumber != 0) {
      throw FrontEndStop{endingStatus(signalNumber)};
    }
    if (!keys_.empty()) {
      std::string key = std::move(keys_.front());
      keys_.pop_front();
      return key;
    }
    SDL_Event event{};
    if (SDL_WaitEvent(&event) == 0) throw WindowError(sdlError("lost the window's events"));
    handle(event);
  }
}

void SdlFrontEnd::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw FrontEndStop{0};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw FrontEndStop{0};
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (shown_) redraw();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      // The renderer's device lost its textures; the picture's is made again.
      createTexture();
      if (shown_) redraw();
      break;
    case SDL_KEYDOWN: {
      const KeyDownResult result = mapKeyDown(event.key.keysym.sym, event.key.keysym.mod);
      if (result.action == SdlKeyAction::Key) {
        keys_.push_back(result.keyText);
      } else if (result.action == SdlKeyAction::ToggleFullscreen && event.key.repeat == 0) {
        toggleFullscreen();
      }
      break;
    }
    case SDL_TEXTINPUT:
      for (std::string& key : mapTextInput(event.text.text)) keys_.push_back(std::move(key));
      break;
    default:
      break;
  }
}

}  // namespace syllogrid
