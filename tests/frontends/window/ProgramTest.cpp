// The window's programs as processes: syllogrid-window-test and, where it was built, the
// syllogrid program choosing the window. Each way of ending gives its exit status; without a
// display, asking for the window gives one line and status 1, and "auto" takes the terminal.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "WindowTestSupport.h"
#include "XvfbServer.h"

namespace syllogrid {
namespace {

// The window's X id once it shows, found by its title; 0 if it does not show in 30 s.
unsigned long waitForWindow() {
  FILE* search = popen(
      "timeout 30 xdotool search --sync --onlyvisible --name '^SYLLOGRID 2.1$' </dev/null", "r");
  if (search == nullptr) return 0;
  unsigned long id = 0;
  if (std::fscanf(search, "%lu", &id) != 1) id = 0;
  pclose(search);
  return id;
}

enum class Ending { FarewellKey, CloseButton, Interrupt, Terminate, HangUp };

struct EndingCase {
  const char* name;
  Ending ending;
  int status;
};

const EndingCase endings[] = {
    {"farewell, then a key", Ending::FarewellKey, 0},
    {"close button", Ending::CloseButton, 0},
    {"SIGINT", Ending::Interrupt, 130},
    {"SIGTERM", Ending::Terminate, 143},
    {"SIGHUP", Ending::HangUp, 129},
};

int runAndEnd(const std::string& command, Ending ending) {
  const pid_t pid = startCommand("exec " + command);
  const unsigned long window = waitForWindow();
  if (window == 0) {
    kill(pid, SIGKILL);
    waitCommand(pid);
    ADD_FAILURE() << "no window from " << command;
    return -1;
  }
  switch (ending) {
    case Ending::FarewellKey:
      runCommand("xdotool windowfocus --sync " + std::to_string(window) + " type --delay 100 qx");
      break;
    case Ending::CloseButton:
      EXPECT_TRUE(requestClose(window));
      break;
    case Ending::Interrupt:
      kill(pid, SIGINT);
      break;
    case Ending::Terminate:
      kill(pid, SIGTERM);
      break;
    case Ending::HangUp:
      kill(pid, SIGHUP);
      break;
  }
  return waitCommand(pid);
}

TEST(WindowProgram, ExitStatusTellsHowTheWindowEnded) {
  for (const EndingCase& c : endings) {
    EXPECT_EQ(runAndEnd(std::string(SYLLOGRID_WINDOW_TOOL) + " --seed 0", c.ending), c.status)
        << c.name;
  }
}

#ifdef SYLLOGRID_PROGRAM

TEST(SyllogridProgram, ChoosesTheWindowWhenThereIsADisplay) {
  // With standard input not a terminal, only the window can serve "auto".
  for (const char* options : {"", "--display=window", "--display auto"}) {
    for (const EndingCase& c : endings) {
      if (c.ending != Ending::CloseButton && c.ending != Ending::Terminate) continue;
      EXPECT_EQ(runAndEnd(std::string(SYLLOGRID_PROGRAM) + " " + options, c.ending), c.status)
          << "syllogrid " << options << ", " << c.name;
    }
  }
}

class SyllogridWithoutDisplay : public testing::Test {
 protected:
  void SetUp() override {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("XDG_RUNTIME_DIR");
  }
};

TEST_F(SyllogridWithoutDisplay, WindowChoiceGivesOneLineAndStatusOne) {
  const CommandResult result =
      runCommandCatchingErrors(std::string(SYLLOGRID_PROGRAM) + " --display=window");
  EXPECT_EQ(result.status, 1);
  const std::string& text = result.errorText;
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
  EXPECT_EQ(text.rfind("syllogrid: ", 0), 0U) << text;
}

// Reads what the program writes to its terminal until `wanted` shows, for at most 15 s.
bool readUntil(int terminal, std::string& seen, const std::string& wanted) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (seen.find(wanted) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    char buffer[4096];
    const ssize_t count = read(terminal, buffer, sizeof buffer);
    if (count <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(count));
  }
  return true;
}

TEST_F(SyllogridWithoutDisplay, AutoTakesTheTerminal) {
  int terminal = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    setenv("TERM", "xterm-256color", 1);
    execl(SYLLOGRID_PROGRAM, SYLLOGRID_PROGRAM, "--display=auto", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  // The terminal front end takes the terminal's alternate screen when it starts.
  EXPECT_TRUE(readUntil(terminal, seen, "\x1b[?1049h")) << "output: " << seen;
  EXPECT_EQ(seen.find("no graphical display"), std::string::npos) << seen;
  write(terminal, "q", 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  write(terminal, "x", 1);
  // Drains the terminal so that the program never blocks on its output.
  std::thread drain([&] {
    char buffer[4096];
    while (read(terminal, buffer, sizeof buffer) > 0) {
    }
  });
  EXPECT_EQ(waitCommand(pid), 0);
  close(terminal);
  drain.join();
}

#endif

}  // namespace
}  // namespace syllogrid
