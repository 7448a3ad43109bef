// The window's picture as the X server shows it after every change of size: resized below, at
// and above the smallest size, and taken to full screen and back, with no window manager and
// under a small one (openbox). After each change the window's pixels are the headless screen
// laid out for the size the window really has, and no screen pixel, so no letter's column, is
// lost on the way.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "WindowTestSupport.h"
#include "XvfbServer.h"
#include "frontends/headless/ScriptedRun.h"
#include "frontends/window/PictureLayout.h"
#include "frontends/window/SdlFrontEnd.h"

namespace syllogrid {
namespace {

constexpr int XvfbWidth = 1600;
constexpr int XvfbHeight = 1200;

[[maybe_unused]] testing::Environment* const xvfb =
    testing::AddGlobalTestEnvironment(new XvfbEnvironment(XvfbWidth, XvfbHeight));

// openbox on the test's X server, with a home of its own in a temporary folder, for as long
// as the object lives; ready() once it has started and takes in windows as they are mapped.
class WindowManager {
 public:
  WindowManager() {
    std::string folder = (std::filesystem::temp_directory_path() / "syllogrid-wm-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("cannot make a folder");
    home_ = folder;
    pid_ = startCommand("HOME='" + folder + "' XDG_CONFIG_HOME='" + folder + "' XDG_CACHE_HOME='" +
                        folder + "' exec openbox --sm-disable >/dev/null 2>&1");
    for (int attempt = 0; attempt < 1500 && !windowManagerRunning(); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // openbox names itself on the root window early in its start, and a window mapped before
    // its start is over may never be taken in: SDL would wait for ever to see it shown.
    ready_ = windowManagerRunning() && windowManagerTakesWindows();
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  ~WindowManager() {
    kill(pid_, SIGTERM);
    waitCommand(pid_);
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }

  bool ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  std::filesystem::path home_;
  bool ready_ = false;
};

// The tutor's screen after "T": the question, its premises drawn, every kind of text row.
constexpr const char* Keys = "T";

struct Shown {
  SdlFrontEnd::Readback shot;
  std::string mismatch;
};

// Handles the window's events until the X server shows a drawing area of `width` × `height`
// with the picture laid out for it, for at most three seconds; "" then, else what it showed.
std::string showsLaidOut(SdlFrontEnd& window, const Framebuffer& frame, int width, int height,
                         const std::string& name) {
  SdlFrontEnd::Readback shot;
  for (int attempt = 0; attempt < 150; ++attempt) {
    pushText("~");
    window.pollKey();
    if (readXWindow(xWindowOf(window), shot) && shot.width == width && shot.height == height &&
        window.picture() == pictureRect(width, height) &&
        pictureMismatch(shot, frame, "").empty()) {
      return lostLines(shot, frame);
    }
    SDL_Delay(20);
  }
  int sdlWidth = 0;
  int sdlHeight = 0;
  SDL_GetRendererOutputSize(window.renderer(), &sdlWidth, &sdlHeight);
  return "wanted " + std::to_string(width) + " × " + std::to_string(height) + "; the X server " +
         "shows " + std::to_string(shot.width) + " × " + std::to_string(shot.height) +
         ", the renderer reports " + std::to_string(sdlWidth) + " × " + std::to_string(sdlHeight) +
         "; " + pictureMismatch(shot, frame, name);
}

void startAtCorner(SdlFrontEnd& window, const ScriptedRun& reference) {
  pushText(Keys);
  runOnWindow(window, 1);
  // At the screen's corner every size fits on the screen, where the X server can show it.
  SDL_SetWindowPosition(window.window(), 0, 0);
  ASSERT_EQ(showsLaidOut(window, reference.frame(), DefaultWindowSize.width,
                         DefaultWindowSize.height, "layout-start"),
            "");
}

void resizeBelowAtAndAboveTheSmallestSize(const std::string& desktop) {
  struct Case {
    int width;
    int height;
    WindowSize area;
  };
  const Case cases[] = {
      {320, 240, {640, 480}},   {639, 479, {640, 480}},     {640, 480, {640, 480}},
      {700, 525, {700, 525}},   {1000, 500, {1000, 500}},   {1279, 959, {1279, 959}},
      {641, 900, {641, 900}},   {1280, 1000, {1280, 1000}}, {1400, 1100, {1400, 1100}},
      {500, 1000, {640, 1000}},
  };
  const ScriptedRun reference({Keys});
  SdlFrontEnd window;
  startAtCorner(window, reference);
  for (const Case& c : cases) {
    SDL_SetWindowSize(window.window(), c.width, c.height);
    const std::string name =
        "layout-" + desktop + "-" + std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_EQ(showsLaidOut(window, reference.frame(), c.area.width, c.area.height, name), "")
        << desktop << ", asked for " << c.width << " × " << c.height;
  }
}

// On, off, a resize, and on and off again: each time the window's real size is the one the
// picture is laid out for.
void toggleFullScreen(const std::string& desktop) {
  const ScriptedRun reference({Keys});
  SdlFrontEnd window;
  startAtCorner(window, reference);
  const auto toggle = [] { pushKeyDown(SDLK_RETURN, KMOD_LALT); };
  const auto expectShows = [&](int width, int height, const std::string& step) {
    EXPECT_EQ(
        showsLaidOut(window, reference.frame(), width, height, "layout-" + desktop + "-" + step),
        "")
        << desktop << ": " << step;
  };
  toggle();
  expectShows(XvfbWidth, XvfbHeight, "full-screen");
  EXPECT_TRUE(window.fullscreen());
  toggle();
  expectShows(DefaultWindowSize.width, DefaultWindowSize.height, "windowed-again");
  EXPECT_FALSE(window.fullscreen());
  SDL_SetWindowSize(window.window(), 700, 525);
  expectShows(700, 525, "resized");
  toggle();
  expectShows(XvfbWidth, XvfbHeight, "full-screen-again");
  toggle();
  expectShows(700, 525, "resized-windowed-again");
}

TEST(WindowLayout, ResizedBelowAtAndAboveTheSmallestSizeWithoutAWindowManager) {
  resizeBelowAtAndAboveTheSmallestSize("no-wm");
}

TEST(WindowLayout, ResizedBelowAtAndAboveTheSmallestSizeUnderAWindowManager) {
  const WindowManager manager;
  ASSERT_TRUE(manager.ready()) << "openbox did not start (is the openbox package in?)";
  resizeBelowAtAndAboveTheSmallestSize("wm");
}

TEST(WindowLayout, FullScreenOnAndOffWithoutAWindowManager) {
  toggleFullScreen("no-wm");
}

TEST(WindowLayout, FullScreenOnAndOffUnderAWindowManager) {
  const WindowManager manager;
  ASSERT_TRUE(manager.ready()) << "openbox did not start (is the openbox package in?)";
  toggleFullScreen("wm");
}

}  // namespace
}  // namespace syllogrid
