// A private X server for the window's tests: Xvfb on a display number it picks itself, so
// that tests running side by side never share one and CI needs no display of its own.
// There is no window manager on it, so a test gives its window the focus itself.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace syllogrid {

class XvfbServer {
 public:
  // Starts Xvfb with one screen of `width` × `height` at 24 bits and points DISPLAY at it.
  // Throws std::runtime_error when Xvfb is missing or does not come up.
  XvfbServer(int width, int height);
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  // Stops Xvfb, unless this is a child process (a death test's) that ends with exit().
  ~XvfbServer();

  const std::string& display() const { return display_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  pid_t owner_ = getpid();
  std::string display_;
};

// One XvfbServer of `width` × `height` for the whole of a test program, each of whose tests
// CTest runs as a process of its own.
class XvfbEnvironment : public testing::Environment {
 public:
  XvfbEnvironment(int width, int height) : width_(width), height_(height) {}
  void SetUp() override { server_ = std::make_unique<XvfbServer>(width_, height_); }
  void TearDown() override { server_.reset(); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<XvfbServer> server_;
};

// Starts a shell command in the background, with standard input from /dev/null and no
// signal blocked, and returns its process id.
pid_t startCommand(const std::string& command);

// Waits for a process started by startCommand; returns its exit status, or 128 plus the
// number of the signal that ended it.
int waitCommand(pid_t pid);

// Runs a shell command to its end and returns its status as waitCommand does.
int runCommand(const std::string& command);

struct CommandResult {
  int status = -1;
  std::string errorText;
};

// Runs a shell command to its end with its standard error caught in a file of its own.
CommandResult runCommandCatchingErrors(const std::string& command);

}  // namespace syllogrid
