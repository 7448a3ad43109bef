// The window on a real X server (a private Xvfb): its pixels after the same keys equal the
// headless screen mapped through the palette and the scale; keys from SDL's queue and from
// real X events reach the tutor; closing and signals end it with their statuses.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "WindowTestSupport.h"
#include "XvfbServer.h"
#include "frontends/headless/KeyScript.h"
#include "frontends/headless/ScriptedRun.h"
#include "frontends/window/PictureLayout.h"
#include "frontends/window/SdlFrontEnd.h"
#include "screen/Keyboard.h"

namespace syllogrid {
namespace {

// Big enough for the default window at twice the density.
constexpr int XvfbWidth = 2600;
constexpr int XvfbHeight = 2100;

[[maybe_unused]] testing::Environment* const xvfb =
    testing::AddGlobalTestEnvironment(new XvfbEnvironment(XvfbWidth, XvfbHeight));

std::deque<std::string> keysOf(const std::string& script) {
  auto parsed = parseKeyScript(script);
  if (auto* error = std::get_if<KeyScriptError>(&parsed)) {
    ADD_FAILURE() << "bad key script " << script << ": " << error->message;
    return {};
  }
  return std::get<std::deque<std::string>>(parsed);
}

std::string fileNameFor(const std::string& script) {
  std::string name = "window";
  for (char c : script) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// [SECTION] Pixels

TEST(WindowPicture, StartUpWindowIsTitledSizedAndShowsTheHeadlessScreen) {
  SdlFrontEnd window;
  const WindowRun run = runOnWindow(window, 0);
  EXPECT_STREQ(SDL_GetWindowTitle(window.window()), "SYLLOGRID 2.1");
  EXPECT_EQ(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_SHOWN, SDL_WINDOW_SHOWN);
  // What the X server shows, as the window presented it of its own accord.
  SdlFrontEnd::Readback shown;
  ASSERT_TRUE(readXWindow(xWindowOf(window), shown));
  ASSERT_EQ(shown.width, DefaultWindowSize.width);
  ASSERT_EQ(shown.height, DefaultWindowSize.height);
  const ScriptedRun reference({});
  EXPECT_EQ(pictureMismatch(shown, reference.frame(), "window-start-up-shown"), "");
  EXPECT_EQ(pictureMismatch(window.readBack(), reference.frame(), "window-start-up"), "");
}

// Under the Boolean reading the title says so, and the picture is the headless one of the
// same reading: a diagram without the marks of existential import, the note on row 25.
TEST(WindowPicture, BooleanReadingNamesItselfInTheTitleAndDrawsItsDiagram) {
  SdlFrontEnd window;
  for (const char* key : {"A", "I"}) pushKey(key);
  const WindowRun run = runOnWindow(window, 2, Reading::Boolean);
  EXPECT_STREQ(SDL_GetWindowTitle(window.window()), "SYLLOGRID 2.1 (Boolean reading)");
  const ScriptedRun reference({"A", "I"}, TutorOptions{0U, Reading::Boolean});
  EXPECT_EQ(pictureMismatch(window.readBack(), reference.frame(), "window-boolean-AI"), "");
  const ScriptedRun traditional({"A", "I"});
  EXPECT_NE(pictureMismatch(window.readBack(), traditional.frame(), ""), "");
}

TEST(WindowPicture, PushedKeysGiveTheHeadlessPictureAtTheDefaultSize) {
  const std::string scripts[] = {
      "AK", "IAq", "q<F1>", "T", "Tv", "TVTi", "R<Space><Space>", "RS", "E<Esc><Up>kSFn",
  };
  for (const std::string& script : scripts) {
    const std::deque<std::string> keys = keysOf(script);
    SdlFrontEnd window;
    for (const std::string& key : keys) pushKey(key);
    const WindowRun run = runOnWindow(window, static_cast<int>(keys.size()));
    const ScriptedRun reference(keys);
    EXPECT_EQ(run.end == WindowRun::End::Returned, reference.ended()) << script;
    EXPECT_EQ(run.tutor->state.keyText, reference.state().keyText) << script;
    // The frame that the window presented at the tutor's last poll, as the X server shows it.
    SdlFrontEnd::Readback shown;
    ASSERT_TRUE(readXWindow(xWindowOf(window), shown));
    EXPECT_EQ(pictureMismatch(shown, reference.frame(), fileNameFor(script)), "")
        << "keys " << script;
  }
}

TEST(WindowPicture, ResizedWindowUsesWholePixelStepsWhereTheyFitAndLetterboxes) {
  struct Case {
    int width;
    int height;
    PictureRect picture;
  };
  const Case cases[] = {
      {2560, 2000, {0, 0, 2560, 2000}}, {1600, 1200, {160, 100, 1280, 1000}},
      {1920, 1400, {0, 0, 1920, 1400}}, {800, 600, {0, 0, 800, 600}},
      {1000, 500, {167, 0, 666, 500}},
  };
  const std::deque<std::string> keys = keysOf("IA");
  const ScriptedRun reference(keys);
  SdlFrontEnd window;
  for (const std::string& key : keys) pushKey(key);
  runOnWindow(window, static_cast<int>(keys.size()));
  // At the screen's corner, every size fits on the screen, where the X server can show it.
  SDL_SetWindowPosition(window.window(), 0, 0);
  for (const Case& c : cases) {
    SDL_SetWindowSize(window.window(), c.width, c.height);
    ASSERT_TRUE(settleAtSize(window, c.width, c.height)) << c.width << " × " << c.height;
    EXPECT_EQ(window.picture(), c.picture) << c.width << " × " << c.height;
    const std::string name = "window-" + std::to_string(c.width) + "x" + std::to_string(c.height);
    // The window redrew itself for the new size; the X server shows that picture.
    SdlFrontEnd::Readback shown;
    ASSERT_TRUE(readXWindow(xWindowOf(window), shown));
    EXPECT_EQ(pictureMismatch(shown, reference.frame(), name + "-shown"), "")
        << c.width << " × " << c.height;
    EXPECT_EQ(pictureMismatch(window.readBack(), reference.frame(), name), "")
        << c.width << " × " << c.height;
  }
}

TEST(WindowPicture, WindowShownAgainRedrawsItself) {
  const std::deque<std::string> keys = keysOf("AK");
  const ScriptedRun reference(keys);
  SdlFrontEnd window;
  for (const std::string& key : keys) pushKey(key);
  runOnWindow(window, static_cast<int>(keys.size()));
  // Xvfb keeps no copy of a window's pixels: unmapped and mapped again, the window is blank
  // until it handles the expose event and draws itself.
  SDL_HideWindow(window.window());
  SDL_ShowWindow(window.window());
  SdlFrontEnd::Readback shown;
  for (int attempt = 0; attempt < 100; ++attempt) {
    pushText("~");
    window.pollKey();
    ASSERT_TRUE(readXWindow(xWindowOf(window), shown));
    if (pictureMismatch(shown, reference.frame(), "").empty()) break;
    SDL_Delay(20);
  }
  EXPECT_EQ(pictureMismatch(shown, reference.frame(), "window-exposed"), "");
}

// Xvfb has no window manager to grant a full-screen request, so this checks that Alt+Enter
// asks for full screen and back, and is no key of the tutor's; the picture at the size the
// window then gets is the resize test's subject.
TEST(WindowPicture, AltEnterTogglesFullScreenAndIsNoKey) {
  SdlFrontEnd window;
  runOnWindow(window, 0);
  pushKeyDown(SDLK_RETURN, KMOD_LALT);
  pushKeyDown(SDLK_RETURN, KMOD_LALT, true);  // held: no second toggle
  pushText("z");
  EXPECT_EQ(window.pollKey(), "z");
  EXPECT_TRUE(window.fullscreen());
  pushKeyDown(SDLK_KP_ENTER, KMOD_RALT);
  pushText("y");
  EXPECT_EQ(window.pollKey(), "y");
  EXPECT_FALSE(window.fullscreen());
}

// [SECTION] Keys

TEST(WindowKeys, KeyboardEventsReachTheTutorAsKeyTextsInOrder) {
  SdlFrontEnd window;
  pushText("a");
  pushText("\xC3\xA9");  // é: dropped
  pushText("xy");
  pushKeyDown(SDLK_x);  // its text came as text input: dropped
  pushKeyDown(SDLK_SPACE);
  pushText(" ");
  pushKeyDown(SDLK_F1);
  pushKeyDown(SDLK_UP);
  pushKeyDown(SDLK_UP, KMOD_NONE, true);  // a held key repeats
  pushKeyDown(SDLK_KP_8);                 // Num Lock off: the cursor key
  pushKeyDown(SDLK_KP_8, KMOD_NUM);       // Num Lock on: its "8" comes as text
  pushKeyDown(SDLK_RETURN);
  pushKeyDown(SDLK_RETURN, KMOD_LALT);  // full screen, not a key
  pushKeyDown(SDLK_RETURN, KMOD_LALT);  // and back
  pushKeyDown(SDLK_KP_ENTER);
  pushKeyDown(SDLK_ESCAPE);
  pushKeyDown(SDLK_TAB);
  pushKeyDown(SDLK_BACKSPACE);
  pushKeyDown(SDLK_LSHIFT, KMOD_LSHIFT);
  pushKeyDown(SDLK_F12);
  pushText("z");
  const std::vector<std::string> expected = {
      "a",
      "x",
      "y",
      " ",
      extendedKey(ScanCode::F1),
      extendedKey(ScanCode::Up),
      extendedKey(ScanCode::Up),
      extendedKey(ScanCode::Up),
      "\r",
      "\r",
      "\x1b",
      "\t",
      "\b",
      extendedKey(ScanCode::F12),
      "z",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(window.pollKey(), expected[i]) << "key " << i;
  }
  EXPECT_FALSE(window.fullscreen());
}

TEST(WindowKeys, RealXKeyEventsReachTheTutor) {
  // xdotool waits for the window, gives it the focus (there is no window manager to do it)
  // and types through the X server's test extension, as a keyboard would.
  const pid_t typist = startCommand(
      "timeout 30 xdotool search --sync --onlyvisible --name '^SYLLOGRID 2.1$' "
      "windowfocus --sync type --delay 30 AK && timeout 10 xdotool key --delay 30 F1");
  SdlFrontEnd window;
  const WindowRun run = runOnWindow(window, 3);
  EXPECT_EQ(waitCommand(typist), 0);
  const std::deque<std::string> keys = {"A", "K", extendedKey(ScanCode::F1)};
  const ScriptedRun reference(keys);
  EXPECT_EQ(run.tutor->state.keyText, extendedKey(ScanCode::F1));
  EXPECT_EQ(run.tutor->state.minorPremiseText, reference.state().minorPremiseText);
  SdlFrontEnd::Readback shown;
  ASSERT_TRUE(readXWindow(xWindowOf(window), shown));
  EXPECT_EQ(pictureMismatch(shown, reference.frame(), "window-xdotool-AK"), "");
}

// [SECTION] Ending

TEST(WindowEnd, CloseRequestEndsTheTutorAtOnceWithStatusZero) {
  struct Case {
    const char* name;
    SDL_EventType type;
    SDL_WindowEventID windowEvent;
  };
  const Case cases[] = {
      {"window close", SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE},
      {"quit request", SDL_QUIT, SDL_WINDOWEVENT_NONE},
  };
  for (const Case& c : cases) {
    SdlFrontEnd window;
    pushText("A");
    SDL_Event event{};
    event.type = c.type;
    event.window.event = static_cast<Uint8>(c.windowEvent);
    event.window.windowID = SDL_GetWindowID(window.window());
    SDL_PushEvent(&event);
    pushText("K");  // never read
    const WindowRun run = runOnWindow(window, -1);
    EXPECT_EQ(run.end, WindowRun::End::Stopped) << c.name;
    EXPECT_EQ(run.stopStatus, 0) << c.name;
    EXPECT_EQ(run.tutor->state.keyText, "A") << c.name;
  }
}

TEST(WindowEnd, WindowManagersCloseRequestEndsTheTutorWithStatusZero) {
  SdlFrontEnd window;
  const unsigned long xWindow = xWindowOf(window);
  // Sent while the tutor sleeps in its wait for a key, as a window manager would.
  const WindowRun run =
      runOnWindowDoingWhenItWaits(window, [&] { EXPECT_TRUE(requestClose(xWindow)); });
  EXPECT_EQ(run.end, WindowRun::End::Stopped);
  EXPECT_EQ(run.stopStatus, 0);
}

TEST(WindowEnd, SignalsWakeTheWaitingTutorAndEndItWithTheirStatus) {
  struct Case {
    int signalNumber;
    int status;
  };
  const Case cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
  for (const Case& c : cases) {
    SdlFrontEnd window;
    // Sent while the tutor sleeps in its wait for a key, to the process as kill(1) would.
    const WindowRun run =
        runOnWindowDoingWhenItWaits(window, [&] { kill(getpid(), c.signalNumber); });
    EXPECT_EQ(run.end, WindowRun::End::Stopped) << "signal " << c.signalNumber;
    EXPECT_EQ(run.stopStatus, c.status) << "signal " << c.signalNumber;
  }
}

// SDL puts back the X error handler it found just before it closes its connections to the
// display, and an error may still come in on one of them then: the event with which SDL wakes
// its own wait for a key goes over a second connection, and may reach the X server after the
// window is destroyed. Such an error changes nothing about how the program ends.
TEST(WindowEnd, AnXErrorAboutTheClosedWindowChangesNothing) {
  EXPECT_EXIT(
      {
        unsigned long xWindow = 0;
        {
          SdlFrontEnd window;
          runOnWindow(window, 0);
          xWindow = xWindowOf(window);
        }
        // The wake-up's error: an event sent to the window that is gone, over a connection
        // whose answers are read only as it closes.
        requestClose(xWindow);
        _exit(0);
      },
      testing::ExitedWithCode(0), testing::Eq(std::string()));
}

// A window opened after another has closed is watched like the first: another client that
// destroys it ends the program in one line, with status 1.
TEST(WindowEnd, ASecondWindowTakenAwayEndsInOneLine) {
  EXPECT_EXIT(
      {
        // A window that goes on waiting ends by this alarm instead, which fails the test.
        alarm(60);
        {
          SdlFrontEnd first;
          runOnWindow(first, 0);
        }
        SdlFrontEnd second;
        destroyXWindow(xWindowOf(second));
        runOnWindow(second, -1);
        _exit(0);
      },
      testing::ExitedWithCode(1),
      testing::Eq(std::string("syllogrid: the window was closed by another program\n")));
}

}  // namespace
}  // namespace syllogrid
