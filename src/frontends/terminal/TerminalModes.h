// The terminal's modes while the tutor has it: raw, unechoed input, the alternate screen and
// a hidden cursor; and giving it back exactly as it was.
#pragma once

#include <functional>
#include <stdexcept>

namespace syllogrid {

// The terminal could not be taken over; the message says why, in one line.
class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The terminal went away while the program was stopped or in the background: there is no
// terminal to take back.
class TerminalLost : public TerminalError {
 public:
  using TerminalError::TerminalError;
};

class TerminalModes {
 public:
  // Called when setting the modes was interrupted by a signal: a process in the background
  // is stopped there until the shell brings it to the foreground, and the signals that
  // arrived meanwhile are the caller's to honour (by throwing) before the modes are tried
  // again.
  using Interrupted = std::function<void()>;

  TerminalModes(int inputFd, int outputFd, Interrupted interrupted);

  // Saves the terminal's modes and puts it into ours, once the program is in the
  // foreground. Throws TerminalError when the modes cannot be read or set.
  void take();
  // Takes the terminal again after the program was stopped: as take(), with the modes as
  // they are now, but a terminal that has gone meanwhile throws TerminalLost.
  void takeAfterStop();
  // Puts our modes back after someone else had the terminal (a stop and continue by another
  // process), keeping the saved modes. Throws TerminalLost when the terminal has gone.
  void retake();
  // Gives the terminal back as it was. A terminal that has stopped reading does not keep the
  // program from ending: after a second of waiting the modes are put back without the screen
  // sequences.
  void giveBack();

  // Whether the terminal has gone away (hung up, its other end closed). Safe to ask from the
  // background: it reads and sets nothing.
  bool lost() const;

  // For a crash: gives the terminal back, if it is taken, with async-signal-safe calls only.
  static void restoreForCrash();

 private:
  void enter(bool readModes, bool lostIsFatal);
  [[noreturn]] static void fail(const char* what, bool lostIsFatal);

  Interrupted interrupted_;
};

}  // namespace syllogrid
