// The window tests' shared helpers.
#include "WindowTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "app/RunTutor.h"
#include "frontends/window/PictureLayout.h"
#include "screen/Keyboard.h"
#include "screen/Palette.h"

namespace syllogrid {

namespace {

// Drives the tutor on a real window and judges the pixels that come out. Tests put events into
// SDL's queue, which is one for the whole process, then run the tutor on the calling thread until
// it finishes, uses up its counted keys or is stopped. After a resize, the window has to settle
// before its pixels mean anything. Both picture checks derive the layout from the size of the
// pixels they are given and compare with a headless frame: one pixel by pixel, the other by runs
// of colour.
WindowRun runOn(std::unique_ptr<CountedFrontEnd> frontEnd, Reading reading) {
  WindowRun run;
  // The result owns the front end from before the tutor starts. Moving the pointer leaves the
  // object where it is, so a reference taken earlier stays valid.
  run.frontEnd = std::move(frontEnd);
  TutorRun finished = runTutorOn(*run.frontEnd, TutorOptions{0U, reading});
  run.tutor = std::move(finished.tutor);
  const TutorRunEnd end = finished.end;
  // The order decides ties: a tutor that finishes on its last counted key is Returned, not
  // KeysDone. The exit status is copied only for Stopped.
  if (end.finished) {
    run.end = WindowRun::End::Returned;
  } else if (run.frontEnd->keysDone()) {
    run.end = WindowRun::End::KeysDone;
  } else {
    run.end = WindowRun::End::Stopped;
    run.stopStatus = end.exitStatus;
  }
  return run;
}

// The state letter of the thread `thread` of this process (R, S, D, ...), from
// /proc/self/task/ID/stat; 0 when it cannot be read.
char threadState(pid_t thread) {
  std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
  const std::string line((std::istreambuf_iterator<char>(stat)), {});
  // The state follows the command name, which is in parentheses and may hold any character.
  const std::size_t nameEnd = line.rfind(')');
  // In "12 (a) b) S 1" the last parenthesis is the one before " S", so the state is two characters
  // on. A file that cannot be read gives an empty line and so 0, which matches no state.
  if (nameEnd == std::string::npos || nameEnd + 2 >= line.size()) return 0;
  return line[nameEnd + 2];
}

}  // namespace

WindowRun runOnWindow(SdlFrontEnd& window, int keys, Reading reading) {
  return runOn(std::make_unique<CountedFrontEnd>(window, keys), reading);
}

// Runs the tutor on the calling thread while a second thread watches it and calls the action, so
// the action must not rely on being on the tutor's thread. It has ended by the time this returns.
WindowRun runOnWindowDoingWhenItWaits(SdlFrontEnd& window, const std::function<void()>& action) {
  auto frontEnd = std::make_unique<CountedFrontEnd>(window, -1);
  const CountedFrontEnd& tutor = *frontEnd;
  // Taken here because inside the lambda it would be the watching thread's own number.
  const pid_t tutorThread = gettid();
  std::thread other([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool waits = false;
    // Both conditions are needed: a thread may also sleep before it asks for a key, and after
    // asking it may still be running. 'S' is a sleep that a signal or an event can interrupt.
    while (!(waits = tutor.askedForKey() && threadState(tutorThread) == 'S') &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Not fatal, so that the action still runs after the deadline and can end a tutor that would
    // otherwise go on for ever.
    EXPECT_TRUE(waits) << "the tutor did not wait for a key in 30 s";
    action();
  });
  WindowRun run = runOn(std::move(frontEnd), Reading::Traditional);
  // If the tutor ends early, the watcher may go on reading the front end until its deadline; the
  // run still owns it here.
  other.join();
  return run;
}

// Pushes the key-down alone: unlike a real keyboard it adds no text input and no key-up, so a test
// that wants the character must push its text too.
void pushKeyDown(SDL_Keycode sym, std::uint16_t modifiers, bool repeat) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

void pushText(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The event starts zeroed and the last byte is never written, so the text stays terminated;
  // longer text is cut.
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  SDL_PushEvent(&event);
}

// Turns a key text back into the event that produces it; a text that is not in the table goes as
// text input. An extended key must therefore be in the table: its text starts with a zero byte,
// where c_str() would appear to end.
void pushKey(const std::string& keyText) {
  struct Named {
    std::string keyText;
    SDL_Keycode sym;
  };
  const Named named[] = {
      {"\r", SDLK_RETURN},
      {"\x1b", SDLK_ESCAPE},
      {"\t", SDLK_TAB},
      {"\b", SDLK_BACKSPACE},
      {extendedKey(ScanCode::Up), SDLK_UP},
      {extendedKey(ScanCode::Down), SDLK_DOWN},
      {extendedKey(ScanCode::Left), SDLK_LEFT},
      {extendedKey(ScanCode::Right), SDLK_RIGHT},
      {extendedKey(ScanCode::Home), SDLK_HOME},
      {extendedKey(ScanCode::End), SDLK_END},
      {extendedKey(ScanCode::PgUp), SDLK_PAGEUP},
      {extendedKey(ScanCode::PgDn), SDLK_PAGEDOWN},
      {extendedKey(ScanCode::Ins), SDLK_INSERT},
      {extendedKey(ScanCode::Del), SDLK_DELETE},
      {extendedKey(functionKey(1)), SDLK_F1},
      {extendedKey(functionKey(10)), SDLK_F10},
      {extendedKey(functionKey(12)), SDLK_F12},
  };
  for (const Named& n : named) {
    if (n.keyText == keyText) {
      pushKeyDown(n.sym);
      return;
    }
  }
  pushText(keyText.c_str());
}

bool settleAtSize(SdlFrontEnd& window, int width, int height) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Gives pollKey a key to return with, so it handles waiting events instead of blocking. Keys
    // of the test's own must be used up before, or they are read and lost here.
    pushText("~");
    window.pollKey();
    const PictureRect expected = pictureRect(width, height);
    int drawWidth = 0;
    int drawHeight = 0;
    SDL_GetWindowSizeInPixels(window.window(), &drawWidth, &drawHeight);
    // The renderer follows the new size only once the size-change event has gone through
    // SDL's queue; until then it would still draw into the old area.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(window.renderer(), &viewport);
    if (drawWidth == width && drawHeight == height && viewport.w == width && viewport.h == height &&
        window.picture() == expected) {
      // The size-change events that got the window there may still wait behind the key just
      // read; one more key lets the window handle them.
      pushText("~");
      window.pollKey();
      return true;
    }
    SDL_Delay(20);
  }
  int drawWidth = 0;
  int drawHeight = 0;
  SDL_GetWindowSizeInPixels(window.window(), &drawWidth, &drawHeight);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(window.renderer(), &viewport);
  ADD_FAILURE() << "the window stayed at " << drawWidth << " × " << drawHeight
                << " (renderer viewport " << viewport.w << " × " << viewport.h << "), not " << width
                << " × " << height;
  return false;
}

namespace {

// Packs the colour as 0xRRGGBB, the form of the window's pixels: red 0xAA, green 0x55 and blue 0
// give 0xAA5500. The mask keeps the index within 0 to 15.
std::uint32_t rgbOf(Colour colour) {
  const Rgb rgb = Palette[colour & 0x0F];
  return static_cast<std::uint32_t>(rgb.red) << 16 | static_cast<std::uint32_t>(rgb.green) << 8 |
         rgb.blue;
}

std::string hex(std::uint32_t rgb) {
  // Exactly room for "#", six digits and the terminator, so the value must fit in 24 bits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb);
  return text;
}

void writePpm(const SdlFrontEnd::Readback& shot, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
  for (std::uint32_t pixel : shot.pixels) {
    const char bytes[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                           static_cast<char>(pixel)};
    out.write(bytes, 3);
  }
}

}  // namespace

// An empty result means equal. An empty name asks for a bare "differs" and writes no file, which
// suits polling loops. The layout follows the shot's own size, so callers that expect a certain
// size must check it themselves.
std::string pictureMismatch(const SdlFrontEnd::Readback& shot, const Framebuffer& frame,
                            const std::string& name) {
  const PictureRect place = pictureRect(shot.width, shot.height);
  // At whole-pixel steps every window pixel has exactly one screen pixel; at other sizes the
  // renderer's rounding may pick a neighbour at the edge of a step, which is allowed.
  const bool wholeSteps = place.width % ScreenWidth == 0 && place.height % ScreenHeight == 0;
  const int slack = wholeSteps ? 0 : 1;
  long differing = 0;
  std::ostringstream first;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const std::uint32_t got = shot.pixels[static_cast<std::size_t>(y) * shot.width + x];
      const bool inside =
          x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
      bool matches = false;
      std::uint32_t wanted = 0;
      if (!inside) {
        // The border around the picture must be pure black.
        matches = got == 0;
      } else {
        // Rounds down to the screen pixel: if the screen were 640 wide and the picture 1280,
        // offsets 4 and 5 would both give column 2.
        const int sx = (x - place.x) * ScreenWidth / place.width;
        const int sy = (y - place.y) * ScreenHeight / place.height;
        wanted = rgbOf(frame.at(sx, sy));
        for (int dy = -slack; dy <= slack && !matches; ++dy) {
          for (int dx = -slack; dx <= slack && !matches; ++dx) {
            if (Framebuffer::contains(sx + dx, sy + dy)) {
              matches = got == rgbOf(frame.at(sx + dx, sy + dy));
            }
          }
        }
      }
      if (!matches) {
        if (differing == 0) {
          first << "first at window pixel (" << x << ", " << y << "): got " << hex(got)
                << ", wanted " << hex(wanted) << (inside ? "" : " (outside the picture)");
        }
        ++differing;
      }
    }
  }
  if (differing == 0) return "";
  if (name.empty()) return "differs";
  writePpm(shot, name + "-ACTUAL.ppm");
  std::ostringstream out;
  out << differing << " of " << shot.pixels.size() << " window pixels differ in a " << shot.width
      << " × " << shot.height << " picture; " << first.str() << "; wrote " << name << "-ACTUAL.ppm";
  return out.str();
}

namespace {

struct Run {
  std::uint32_t rgb = 0;
  int length = 0;
};

// The runs of equal colours along `count` pixels, the i-th of which is pixel(i).
template <typename Pixel>
std::vector<Run> runsOf(int count, Pixel pixel) {
  std::vector<Run> runs;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t rgb = pixel(i);
    // A new run starts at 0 and the next line counts its first pixel, so colours A A B give
    // lengths 2 and 1.
    if (runs.empty() || runs.back().rgb != rgb) runs.push_back({rgb, 0});
    ++runs.back().length;
  }
  return runs;
}

// The window's runs hold the screen's, in order, each at least as long.
bool keepsEveryPixel(const std::vector<Run>& window, const std::vector<Run>& screen) {
  // A vanished thin line removes its run and merges its neighbours, which changes the count; a
  // thick line that got thinner is caught by its length.
  if (window.size() != screen.size()) return false;
  for (std::size_t i = 0; i < window.size(); ++i) {
    if (window[i].rgb != screen[i].rgb || window[i].length < screen[i].length) return false;
  }
  return true;
}

}  // namespace

// Catches what the one-pixel tolerance of pictureMismatch can let through, a line of the screen
// that no window pixel shows. Reports the first loss, rows before columns.
std::string lostLines(const SdlFrontEnd::Readback& shot, const Framebuffer& frame) {
  const PictureRect place = pictureRect(shot.width, shot.height);
  if (place.x + place.width > shot.width || place.y + place.height > shot.height) {
    return "the picture does not fit the window";
  }
  const auto shown = [&](int x, int y) {
    return shot.pixels[static_cast<std::size_t>(y) * shot.width + x];
  };
  for (int sy = 0; sy < ScreenHeight; ++sy) {
    // Samples the middle of the screen row, away from rounding at its edges: at double height, row
    // 3 covers offsets 6 and 7 and is read at 7.
    const int y = place.y + (2 * sy + 1) * place.height / (2 * ScreenHeight);
    const auto window = runsOf(place.width, [&](int i) { return shown(place.x + i, y); });
    const auto screen = runsOf(ScreenWidth, [&](int i) { return rgbOf(frame.at(i, sy)); });
    if (!keepsEveryPixel(window, screen))
      return "screen row " + std::to_string(sy) + " lost a pixel";
  }
  for (int sx = 0; sx < ScreenWidth; ++sx) {
    const int x = place.x + (2 * sx + 1) * place.width / (2 * ScreenWidth);
    const auto window = runsOf(place.height, [&](int i) { return shown(x, place.y + i); });
    bool kept = false;
    // Rounding may show a neighbouring column at the sampled place, so either neighbour will do;
    // the bounds keep the search on the screen.
    for (int near = std::max(sx - 1, 0); near <= std::min(sx + 1, ScreenWidth - 1); ++near) {
      kept = kept ||
             keepsEveryPixel(window,
                             runsOf(ScreenHeight, [&](int i) { return rgbOf(frame.at(near, i)); }));
    }
    if (!kept) return "screen column " + std::to_string(sx) + " lost a pixel";
  }
  return "";
}

}  // namespace syllogrid
