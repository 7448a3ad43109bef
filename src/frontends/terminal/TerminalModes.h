// The terminal's modes while the tutor has it: raw, unechoed input, the alternate screen and
// a hidden cursor; and giving it back exactly as it was.
#pragma once

#include <stdexcept>

namespace syllogrid {

// The terminal could not be taken over; the message says why, in one line.
class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TerminalModes {
 public:
  TerminalModes(int inputFd, int outputFd);

  // Saves the terminal's modes and puts it into ours. Throws TerminalError when the modes
  // cannot be read or set.
  void take();
  // Puts our modes back after someone else had the terminal (a stop and continue by another
  // process), keeping the saved modes.
  void retake();
  // Gives the terminal back as it was. A terminal that has stopped reading does not keep the
  // program from ending: after a second of waiting the modes are put back without the screen
  // sequences.
  void giveBack();

  // For a crash: gives the terminal back, if it is taken, with async-signal-safe calls only.
  static void restoreForCrash();
};

}  // namespace syllogrid
