// Without a graphical display the window is not offered, and asking for it anyway gives one
// line on standard error and exit status 1. SDL's invisible stand-in drivers count as no
// display unless a test asks for them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "XvfbServer.h"
#include "frontends/window/WindowFrontEnd.h"

namespace syllogrid {
namespace {

class NoDisplay : public testing::Test {
 protected:
  void SetUp() override {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_RUNTIME_DIR");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SYLLOGRID_WINDOW_ALLOW_INVISIBLE");
  }
};

TEST_F(NoDisplay, WindowIsNotAvailable) {
  EXPECT_FALSE(windowDisplayAvailable());
}

TEST_F(NoDisplay, InvisibleDriversCountOnlyWhenATestAsksForThem) {
  struct Case {
    const char* driver;
    const char* allow;
    bool available;
  };
  const Case cases[] = {
      {"offscreen", nullptr, false}, {"dummy", nullptr, false}, {"offscreen", "0", false},
      {"offscreen", "1", true},      {"dummy", "1", true},
  };
  for (const Case& c : cases) {
    setenv("SDL_VIDEODRIVER", c.driver, 1);
    if (c.allow != nullptr) {
      setenv("SYLLOGRID_WINDOW_ALLOW_INVISIBLE", c.allow, 1);
    } else {
      unsetenv("SYLLOGRID_WINDOW_ALLOW_INVISIBLE");
    }
    EXPECT_EQ(windowDisplayAvailable(), c.available)
        << c.driver << " with the variable " << (c.allow ? c.allow : "unset");
  }
}

TEST_F(NoDisplay, RunningTheWindowAnywayGivesOneLineAndStatusOne) {
  testing::internal::CaptureStderr();
  const int status = runWindowTutor(TutorOptions{});
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  ASSERT_FALSE(error.empty());
  EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
  EXPECT_EQ(error.rfind("syllogrid: ", 0), 0U) << error;
}

TEST_F(NoDisplay, WindowProgramGivesOneLineAndStatusOne) {
  const CommandResult result = runCommandCatchingErrors(SYLLOGRID_WINDOW_TOOL);
  EXPECT_EQ(result.status, 1);
  const std::string& text = result.errorText;
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
}

}  // namespace
}  // namespace syllogrid
