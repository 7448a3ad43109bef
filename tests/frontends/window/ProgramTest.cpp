// The window's programs as processes: syllogrid-window-test and, where it was built, the
// syllogrid program choosing the window. Each way of ending gives its exit status; without a
// display, asking for the window gives one line and status 1, and "auto" takes the terminal.
// A window module that is missing or broken is named with what is wrong with it; a display
// that never answers is given up on in a few seconds; an installed program finds its module.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gnu/libc-version.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

#include "WindowTestSupport.h"
#include "XvfbServer.h"

namespace syllogrid {
namespace {

// The window's X id once it shows, found by its title (a pattern); 0 if it does not show in
// 30 s.
unsigned long waitForWindow(const std::string& title = "^SYLLOGRID 2.1$") {
  const std::string command =
      "timeout 30 xdotool search --sync --onlyvisible --name '" + title + "' </dev/null";
  FILE* search = popen(command.c_str(), "r");
  if (search == nullptr) return 0;
  unsigned long id = 0;
  if (std::fscanf(search, "%lu", &id) != 1) id = 0;
  pclose(search);
  return id;
}

enum class Ending { FarewellKey, CloseButton, Interrupt, Terminate, HangUp, Quit };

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
    {"SIGQUIT", Ending::Quit, 131},
};

// The status `pid` exits with; a process ended by a signal instead gives minus its number,
// which no expected status is. One that has not ended in 30 seconds is killed, and gives
// -1000.
int exitStatusOf(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    if (ended < 0 && errno != EINTR) return -1000;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitCommand(pid);
      return -1000;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Starts `command` with the default action of every signal and no core file, should one of
// them end it after all.
pid_t startWithDefaultSignals(const std::string& command) {
  return startCommand("ulimit -c 0; trap - INT QUIT TERM HUP; exec " + command);
}

// The window's program started as startWithDefaultSignals does, and its window once it shows;
// the window is 0, the program killed and the test failed, when it does not show.
struct Started {
  pid_t pid = -1;
  unsigned long window = 0;
};

Started startWithWindow(const std::string& command) {
  const pid_t pid = startWithDefaultSignals(command);
  const unsigned long window = waitForWindow();
  if (window == 0) {
    kill(pid, SIGKILL);
    waitCommand(pid);
    ADD_FAILURE() << "no window from " << command;
  }
  return {pid, window};
}

int runAndEnd(const std::string& command, Ending ending) {
  const Started started = startWithWindow(command);
  const pid_t pid = started.pid;
  const unsigned long window = started.window;
  if (window == 0) return -1;
  switch (ending) {
    case Ending::FarewellKey:
      EXPECT_EQ(runCommand("timeout 30 xdotool windowfocus --sync " + std::to_string(window) +
                           " type --delay 100 qx"),
                0)
          << "xdotool could not type";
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
    case Ending::Quit:
      kill(pid, SIGQUIT);
      break;
  }
  return exitStatusOf(pid);
}

TEST(WindowProgram, ExitStatusTellsHowTheWindowEnded) {
  for (const EndingCase& c : endings) {
    EXPECT_EQ(runAndEnd(std::string(SYLLOGRID_WINDOW_TOOL) + " --seed 0", c.ending), c.status)
        << c.name;
  }
}

// Of two ending signals that arrive together, the first decides. Two sent back to back are
// pending at one moment, and the system hands them over lowest number first; so a pair whose
// first has the higher number is sent in two steps: the second once the first has ended the
// window, while the program ends. Then it must neither change the status nor end the program
// by itself.
TEST(WindowProgram, TheFirstOfTwoEndingSignalsDecides) {
  enum class Second { Together, AsTheWindowGoes };
  struct Case {
    const char* name;
    int first;
    int second;
    Second when;
    int status;
  };
  const Case cases[] = {
      {"INT and TERM", SIGINT, SIGTERM, Second::Together, 130},
      {"HUP and INT", SIGHUP, SIGINT, Second::Together, 129},
      {"QUIT and TERM", SIGQUIT, SIGTERM, Second::Together, 131},
      {"TERM, then INT", SIGTERM, SIGINT, Second::AsTheWindowGoes, 143},
  };
  for (const Case& c : cases) {
    const Started started = startWithWindow(std::string(SYLLOGRID_WINDOW_TOOL) + " --seed 0");
    const pid_t pid = started.pid;
    const unsigned long window = started.window;
    if (window == 0) continue;
    if (c.when == Second::Together) {
      kill(pid, c.first);
      kill(pid, c.second);
    } else {
      EXPECT_TRUE(untilWindowGoes(window, [&] { kill(pid, c.first); })) << c.name;
      kill(pid, c.second);
    }
    EXPECT_EQ(exitStatusOf(pid), c.status) << c.name;
  }
}

// The exit status of `pid`, or -1 after killing it when it has not ended in 20 seconds.
int waitBounded(pid_t pid) {
  for (int tick = 0; tick < 400; ++tick) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitCommand(pid);
  return -1;
}

// Another X client destroying the window, or killing its connection (as xkill does), ends
// the program with one line on standard error and status 1.
TEST(WindowProgram, WindowTakenAwayByAnotherClientEndsInOneLine) {
  struct Case {
    const char* name;
    bool destroy;
    const char* says;
  };
  const Case cases[] = {
      {"destroyed", true, "syllogrid: the window was closed by another program\n"},
      {"connection killed", false, "syllogrid: lost the connection to the display\n"},
  };
  for (const Case& c : cases) {
    const std::string errorFile = "window-gone-" + std::to_string(getpid()) + ".err";
    const pid_t pid =
        startCommand("exec " + std::string(SYLLOGRID_WINDOW_TOOL) + " --seed 0 2>" + errorFile);
    const unsigned long window = waitForWindow();
    ASSERT_NE(window, 0U) << c.name;
    if (c.destroy) {
      EXPECT_TRUE(destroyXWindow(window)) << c.name;
    } else {
      runCommand("xdotool windowkill " + std::to_string(window));
    }
    EXPECT_EQ(waitBounded(pid), 1) << c.name;
    std::ifstream in(errorFile);
    const std::string said(std::istreambuf_iterator<char>(in), {});
    std::remove(errorFile.c_str());
    EXPECT_EQ(said, c.says) << c.name;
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

// The reading reaches the window through the module's table: the title names it.
TEST(SyllogridProgram, BooleanReadingReachesTheWindow) {
  const pid_t pid = startCommand("exec " + std::string(SYLLOGRID_PROGRAM) +
                                 " --display=window --reading boolean");
  const unsigned long window = waitForWindow("^SYLLOGRID 2.1 \\(Boolean reading\\)$");
  if (window == 0) {
    kill(pid, SIGKILL);
    waitCommand(pid);
    FAIL() << "no window titled for the Boolean reading";
  }
  EXPECT_TRUE(requestClose(window));
  EXPECT_EQ(exitStatusOf(pid), 0);
}

// A folder of the test's own, removed with everything in it at the end.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = testing::TempDir() + "syllogrid-program-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A window module that is missing or broken, with a display there: asking for the window says
// which file is wrong and how, in one line; "auto" takes the terminal instead.
TEST(SyllogridProgram, BrokenModuleIsNamedWithWhatIsWrong) {
  namespace fs = std::filesystem;
  // The program in a folder of its own, where it looks for its module at the same place
  // relative to itself as in the build tree.
  const fs::path program = fs::path(SYLLOGRID_PROGRAM);
  const fs::path module = fs::path(SYLLOGRID_WINDOW_MODULE);
  const fs::path moduleFolder = fs::relative(module.parent_path(), program.parent_path());
  // A shared library that is no window module: the C library the test itself runs on, found
  // by a function of its own that no sanitizer stands in for.
  Dl_info found{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&::gnu_get_libc_version), &found), 0);
  const fs::path library = fs::canonical(found.dli_fname);
  enum class Module { Missing, Empty, Script, Truncated, Folder, Fifo, Program, Library };
  struct Case {
    Module kind;
    const char* says;
  };
  const Case cases[] = {
      {Module::Missing, "is missing"},
      {Module::Empty, "is empty"},
      {Module::Script, "is not a shared object of this machine"},
      {Module::Truncated, "is cut short"},
      {Module::Folder, "is a folder"},
      {Module::Fifo, "is a FIFO, not a file"},
      {Module::Program, "cannot be opened: "},
      {Module::Library, "is not a window module"},
  };
  for (const Case& c : cases) {
    TemporaryFolder root;
    ASSERT_FALSE(root.path().empty());
    const fs::path copy = root.path() / "bin" / "syllogrid";
    fs::create_directories(copy.parent_path());
    fs::copy_file(program, copy);
    const fs::path copiedModule =
        (copy.parent_path() / moduleFolder / module.filename()).lexically_normal();
    fs::create_directories(copiedModule.parent_path());
    switch (c.kind) {
      case Module::Missing:
        break;
      case Module::Empty:
        std::ofstream(copiedModule, std::ios::binary).flush();
        break;
      case Module::Script:
        std::ofstream(copiedModule, std::ios::binary) << "#!/bin/sh\nexit 0\n";
        break;
      case Module::Truncated:
        fs::copy_file(module, copiedModule);
        // Its headers whole, the segments they name cut off.
        fs::resize_file(copiedModule, 4096);
        break;
      case Module::Folder:
        fs::create_directory(copiedModule);
        break;
      case Module::Fifo:
        ASSERT_EQ(mkfifo(copiedModule.c_str(), 0600), 0);
        break;
      case Module::Program:
        fs::copy_file(program, copiedModule);
        break;
      case Module::Library:
        fs::copy_file(library, copiedModule);
        break;
    }
    // Bounded, so that a program that waits on the FIFO fails the test instead of holding it.
    const std::string bounded = "timeout -s KILL 30 '" + copy.string() + "'";
    const CommandResult chosen = runCommandCatchingErrors(bounded + " --display=window");
    EXPECT_EQ(chosen.status, 1) << c.says;
    const std::string named =
        "syllogrid: the window module \"" + copiedModule.string() + "\" " + c.says;
    EXPECT_EQ(chosen.errorText.rfind(named, 0), 0U) << chosen.errorText;
    EXPECT_EQ(chosen.errorText.find('\n'), chosen.errorText.size() - 1) << chosen.errorText;
    // "auto" takes the terminal instead, and with none there says so.
    const CommandResult automatic = runCommandCatchingErrors(bounded);
    EXPECT_EQ(automatic.status, 1) << c.says;
    EXPECT_NE(automatic.errorText.find("terminal"), std::string::npos) << automatic.errorText;
  }
}

TEST(SyllogridProgram, InstalledProgramOpensItsWindow) {
  TemporaryFolder prefix;
  ASSERT_FALSE(prefix.path().empty());
  ASSERT_EQ(runCommand(std::string("'") + SYLLOGRID_CMAKE + "' --install '" + SYLLOGRID_BUILD_TREE +
                       "' --prefix '" + prefix.path().string() + "' >/dev/null"),
            0);
  const std::string installed = (prefix.path() / "bin" / "syllogrid").string();
  EXPECT_EQ(runAndEnd("'" + installed + "'", Ending::CloseButton), 0);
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
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd readable = {terminal, POLLIN, 0};
    if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
      return false;
    }
    char buffer[4096];
    const ssize_t count = read(terminal, buffer, sizeof buffer);
    if (count <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(count));
  }
  return true;
}

// Starts the program with the default display choice on a pseudo-terminal of its own, with
// DISPLAY set to `display` or unset; the terminal's tutor must show, take "q" and end at the
// farewell key with status 0.
void expectTutorInTerminal(const char* display) {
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
    if (display != nullptr) setenv("DISPLAY", display, 1);
    execl(SYLLOGRID_PROGRAM, SYLLOGRID_PROGRAM, "--display=auto", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  // The terminal front end takes the terminal's alternate screen when it starts.
  EXPECT_TRUE(readUntil(terminal, seen, "\x1b[?1049h")) << "output: " << seen;
  EXPECT_EQ(seen.find("no graphical display"), std::string::npos) << seen;
  write(terminal, "q", 1);
  EXPECT_TRUE(readUntil(terminal, seen, "Press any key to continue.")) << "output: " << seen;
  write(terminal, "x", 1);
  // Drains the terminal so that the program never blocks on its output.
  std::thread drain([&] {
    char buffer[4096];
    while (read(terminal, buffer, sizeof buffer) > 0) {
    }
  });
  EXPECT_EQ(waitBounded(pid), 0);
  close(terminal);
  drain.join();
}

TEST_F(SyllogridWithoutDisplay, AutoTakesTheTerminal) {
  expectTutorInTerminal(nullptr);
}

// The display's libraries say nothing of their own: libwayland's complaint about a missing
// XDG_RUNTIME_DIR goes into the program's one line, if anywhere.
TEST_F(SyllogridWithoutDisplay, WaylandFailureIsOneLineOfTheProgram) {
  const CommandResult result = runCommandCatchingErrors(
      "env WAYLAND_DISPLAY=wayland-77 '" + std::string(SYLLOGRID_PROGRAM) + "' --display=window");
  EXPECT_EQ(result.status, 1);
  const std::string& text = result.errorText;
  EXPECT_EQ(text.rfind("syllogrid: ", 0), 0U) << text;
  EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
}

// [SECTION] Displays that never answer

// An X server of the test's own that takes connections and never answers them: an Xvfb
// stopped with SIGSTOP, as a frozen server is.
class FrozenXServer {
 public:
  FrozenXServer()
      : saved_(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ""), server_(640, 480) {
    kill(server_.pid(), SIGSTOP);
  }
  FrozenXServer(const FrozenXServer&) = delete;
  FrozenXServer& operator=(const FrozenXServer&) = delete;
  ~FrozenXServer() {
    kill(server_.pid(), SIGCONT);
    setenv("DISPLAY", saved_.c_str(), 1);
  }
  const std::string& display() const { return server_.display(); }

 private:
  std::string saved_;
  XvfbServer server_;
};

// A TCP port of the X display numbers where connections are taken and never answered, as a
// forwarded X connection whose far end is gone takes them: the system completes each
// connection itself, and nobody ever reads it.
class SilentListener {
 public:
  SilentListener() {
    for (int number = 40; number < 100 && display_.empty(); ++number) {
      fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
          listen(fd_, 16) == 0) {
        display_ = "127.0.0.1:" + std::to_string(number);
      } else if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
      }
    }
  }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  ~SilentListener() {
    if (fd_ >= 0) close(fd_);
  }
  const std::string& display() const { return display_; }

 private:
  int fd_ = -1;
  std::string display_;
};

TEST(SyllogridProgram, WindowOnADisplayThatNeverAnswersGivesUpInOneLine) {
  const FrozenXServer frozen;
  const SilentListener silent;
  ASSERT_FALSE(silent.display().empty());
  for (const std::string& display : {frozen.display(), silent.display()}) {
    const auto start = std::chrono::steady_clock::now();
    const CommandResult result = runCommandCatchingErrors(
        "DISPLAY=" + display + " timeout -s KILL 60 '" + SYLLOGRID_PROGRAM + "' --display=window");
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.status, 1) << display;
    EXPECT_LT(waited, std::chrono::seconds(30)) << display;
    EXPECT_EQ(result.errorText,
              "syllogrid: the graphical display did not answer within 10 seconds\n")
        << display;
  }
  // An ending signal while it waits ends it with its own status.
  const pid_t pid = startWithDefaultSignals("env DISPLAY=" + frozen.display() + " '" +
                                            SYLLOGRID_PROGRAM + "' --display=window 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  kill(pid, SIGTERM);
  EXPECT_EQ(waitBounded(pid), 143);
}

TEST(SyllogridProgram, DefaultChoiceOnADisplayThatNeverAnswersTakesTheTerminal) {
  const FrozenXServer frozen;
  const SilentListener silent;
  ASSERT_FALSE(silent.display().empty());
  for (const std::string& display : {frozen.display(), silent.display()}) {
    expectTutorInTerminal(display.c_str());
    // Without a terminal either, it says so in a few seconds rather than waiting.
    const auto start = std::chrono::steady_clock::now();
    const CommandResult alone = runCommandCatchingErrors(
        "DISPLAY=" + display + " timeout -s KILL 60 '" + SYLLOGRID_PROGRAM + "'");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << display;
    EXPECT_EQ(alone.status, 1) << display;
    EXPECT_NE(alone.errorText.find("terminal"), std::string::npos) << alone.errorText;
  }
}

#endif

}  // namespace
}  // namespace syllogrid
