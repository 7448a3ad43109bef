// The signals the terminal front end handles, turned into bytes on a self-pipe.
//
// A signal handler may do next to nothing, so the ordinary signals (Ctrl-C, SIGTERM, a
// hang-up, Ctrl-\, Ctrl-Z, a continue, a resize) only write their number to a pipe, which the
// front end's poll() watches beside the terminal. A crash (SIGSEGV, SIGABRT and their kin)
// and every other signal whose default action ends the process (SIGUSR1, SIGALRM, SIGXCPU,
// the real-time signals ...) call a last-moment hook that gives the terminal back, and then
// let the signal end the process as it would have. The handlers belong to the whole process, so
// only one SignalPipe may exist at a time.
#pragma once

#include <csignal>
#include <cstdint>
#include <stdexcept>

#include "cli/EndingSignals.h"

namespace syllogrid {

// One bit per signal number, as SignalPipe::drain collects them.
constexpr std::uint64_t signalBit(int number) {
  return std::uint64_t{1} << number;
}

constexpr std::uint64_t endingSignalBits() {
  std::uint64_t bits = 0;
  for (const EndingSignal& ending : EndingSignals) bits |= signalBit(ending.number);
  return bits;
}

class SignalPipe {
 public:
  // Installs the handlers and makes the pipe; `crashHook` runs in the crash handler, so it
  // must be async-signal-safe. Throws std::runtime_error when the pipe cannot be made or a
  // SignalPipe exists already.
  explicit SignalPipe(void (*crashHook)());
  // Puts back the signal actions it replaced and closes the pipe. Once an ending signal has
  // been read, the ending signals stay blocked: the program is ending with the first one's
  // status, and a second one is not to change it or cut the ending short.
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // The pipe's reading end, to wait on.
  int readFd() const;
  // Reads what the handlers wrote and returns the signals noted, one bit per number.
  std::uint64_t drain();
  // Whether a handler wrote to the pipe since it was last drained.
  static bool noted();
  // The first of EndingSignals (cli/EndingSignals.h) that drain has read, or nothing yet.
  const EndingSignal* firstEnding() const { return firstEnding_; }

  // Stops the process as Ctrl-Z would, with the default action of SIGTSTP, and returns once
  // it is continued.
  static void stopProcess();

 private:
  const EndingSignal* firstEnding_ = nullptr;
};

}  // namespace syllogrid
