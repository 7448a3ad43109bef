// The stretches of the window's start-up that talk to the display (SDL's start and the
// window's making, then its first showing): kept quiet, and bounded in time.
//
// The display's libraries write their own complaints to standard error (libwayland's "error:
// XDG_RUNTIME_DIR is invalid…", Xlib's "No protocol specified"); while a stretch lasts, what
// they write goes to a file of its own, and the last line of it can be put into the window's
// one line on a failure.
//
// A display that never answers (an X server that was stopped, a forwarded connection whose far
// end is gone) would leave SDL waiting for ever, and with it an ending signal, which the window
// only looks at between events. So a small thread waits beside a stretch: when the stretch
// takes longer than StartupLimit, it says so in one line and ends the program with status 1;
// when an ending signal comes meanwhile, it ends the program with that signal's status.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace syllogrid {

class SignalWatch;

// How long a stretch of the start-up may take before the display counts as one that does not
// answer.
constexpr std::chrono::seconds StartupLimit{10};

// Writes "syllogrid: problem" as one line on the program's own standard error, also while a
// stretch has the libraries' messages taken aside; the X error handlers say their line here.
void reportWindowProblem(std::string_view problem);

// Standard error, taken from the libraries while it lives.
class LibraryMessages {
 public:
  LibraryMessages();
  LibraryMessages(const LibraryMessages&) = delete;
  LibraryMessages& operator=(const LibraryMessages&) = delete;
  // Gives standard error back.
  ~LibraryMessages();

  // The last line the libraries wrote so far, with its control characters escaped; empty if
  // they wrote nothing.
  std::string lastLine() const;

 private:
  int saved_ = -1;
  int caught_ = -1;
};

// `problem`, with the libraries' last line after it, in brackets, where they wrote one.
std::string withLibraryWords(const std::string& problem, const LibraryMessages& messages);

// The thread that bounds a stretch of the start-up, from its making to its end.
class StartupDeadline {
 public:
  // `signals` is the window's watch, whose first signal ends the program.
  explicit StartupDeadline(const SignalWatch& signals);
  StartupDeadline(const StartupDeadline&) = delete;
  StartupDeadline& operator=(const StartupDeadline&) = delete;
  ~StartupDeadline();

 private:
  void watch(const SignalWatch& signals);

  std::mutex mutex_;
  std::condition_variable wake_;
  bool over_ = false;
  std::thread thread_;
};

// Both, for one stretch: quiet and bounded.
struct StartupStretch {
  explicit StartupStretch(const SignalWatch& signals) : deadline(signals) {}
  LibraryMessages messages;
  StartupDeadline deadline;
};

}  // namespace syllogrid
