// The signals that end the programs, and the exit status each one ends a program with: the
// one table that the terminal and the window both follow. 128 plus the signal's number, as a
// shell reports a program ended by that signal.
//
// When two of them arrive together, the first to arrive decides. Two that are pending at the
// same moment are handed over by the system lowest number first, so each handler blocks the
// others (endingSignalSet) until it has noted its own; and once a program has taken one, it
// keeps the others blocked while it ends, so that a second one neither changes its status nor
// cuts its ending short.
#pragma once

#include <array>
#include <csignal>

namespace syllogrid {

struct EndingSignal {
  int number = 0;
  int exitStatus = 0;
};

// clang-format off
inline constexpr std::array<EndingSignal, 4> EndingSignals = {{
    {SIGINT,  130},  // Ctrl-C
    {SIGTERM, 143},
    {SIGHUP,  129},  // a hang-up: the terminal closed, or kill -HUP
    {SIGQUIT, 131},  // Ctrl-backslash
}};
// clang-format on

constexpr bool statusesFollowTheShell() {
  for (const EndingSignal& ending : EndingSignals) {
    if (ending.exitStatus != 128 + ending.number) return false;
  }
  return true;
}
static_assert(statusesFollowTheShell(), "an exit status is not 128 plus its signal's number");

// The row of `number`, or null when that signal is not one of them.
constexpr const EndingSignal* endingSignal(int number) {
  for (const EndingSignal& ending : EndingSignals) {
    if (ending.number == number) return &ending;
  }
  return nullptr;
}

// The exit status of `number`, which must be one of them.
constexpr int endingStatus(int number) {
  const EndingSignal* ending = endingSignal(number);
  return ending != nullptr ? ending->exitStatus : 0;
}

// The ending signals as a signal set, for a handler's mask, a block or a wait.
sigset_t endingSignalSet();

}  // namespace syllogrid
