// Starting and stopping the tests' Xvfb.
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace syllogrid {

namespace {

// How long Xvfb may take to say which display it took.
constexpr int StartTimeoutMs = 20000;

// A normal exit keeps its own code, so 127 stays 127; an end by SIGTERM, signal 15, gives 128 + 15
// = 143.
int statusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return -1;
}

}  // namespace

XvfbServer::XvfbServer(int width, int height) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
  // Xvfb gets the write end by number: a descriptor from pipe() stays open across exec under the
  // same number.
  const std::string fdText = std::to_string(pipeFds[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork for Xvfb");
  if (pid_ == 0) {
    close(pipeFds[0]);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, 0);
    dup2(devNull, 1);
    dup2(devNull, 2);
    execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(),
           "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit leaves without running the exit handlers or flushing the
    // stdio buffers copied from the parent.
    _exit(127);
  }
  // With the parent's copy open, the read below would never see end of file, and a child that
  // ended early would cost the whole timeout.
  close(pipeFds[1]);
  std::string number;
  pollfd readable = {pipeFds[0], POLLIN, 0};
  // The newline marks the number as complete: "99\n" becomes display ":99". The timeout applies to
  // each byte anew.
  while (number.empty() || number.back() != '\n') {
    if (poll(&readable, 1, StartTimeoutMs) <= 0) break;
    char c = 0;
    if (read(pipeFds[0], &c, 1) != 1) break;
    number += c;
  }
  close(pipeFds[0]);
  if (number.empty() || number.back() != '\n') {
    // The destructor does not run when a constructor throws, so the child is ended and reaped
    // here.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
  }
  number.pop_back();
  display_ = ":" + number;
  // Set in this process, so that SDL, XOpenDisplay(nullptr) and commands started later all find
  // this server.
  setenv("DISPLAY", display_.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
}

XvfbServer::~XvfbServer() {
  if (pid_ > 0 && getpid() == owner_) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

pid_t startCommand(const std::string& command) {
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot fork for " + command);
  if (pid == 0) {
    // A signal mask survives exec, so the child clears what it inherited before the shell starts.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, 0);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

int waitCommand(pid_t pid) {
  int status = 0;
  // A signal handler may interrupt the wait while the child still runs; only other errors give -1.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return statusOf(status);
}

int runCommand(const std::string& command) {
  return waitCommand(startCommand(command));
}

CommandResult runCommandCatchingErrors(const std::string& command) {
  static int counter = 0;
  // The process id separates test programs sharing a directory, the counter the calls within one,
  // as in "command-1234-2.err".
  const std::string errorFile =
      "command-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".err";
  CommandResult result;
  result.status = runCommand(command + " 2>" + errorFile);
  std::ifstream in(errorFile);
  std::stringstream error;
  error << in.rdbuf();
  result.errorText = error.str();
  std::remove(errorFile.c_str());
  return result;
}

}  // namespace syllogrid
