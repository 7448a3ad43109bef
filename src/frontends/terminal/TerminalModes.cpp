// The terminal's modes, saved in plain globals so that a crash can put them back.
#include "frontends/terminal/TerminalModes.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>

namespace syllogrid {

namespace {

constexpr std::string_view EnterSequence = "\x1b[?1049h\x1b[?25l";
constexpr std::string_view LeaveSequence = "\x1b[0m\x1b[?25h\x1b[?1049l";

int modesInputFd = -1;
int modesOutputFd = -1;
termios savedModes = {};
// Whether the terminal is in our modes, so that a crash must restore it.
volatile std::sig_atomic_t terminalTaken = 0;

// Writes without caring whether it worked: for restoring a terminal that may be gone.
void writeQuietly(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

termios rawModes(const termios& modes) {
  termios raw = modes;
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  // ISIG stays on, so Ctrl-C, Ctrl-Z and Ctrl-\ arrive as signals however busy the tutor is.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

}  // namespace

TerminalModes::TerminalModes(int inputFd, int outputFd) {
  modesInputFd = inputFd;
  modesOutputFd = outputFd;
}

void TerminalModes::take() {
  if (::tcgetattr(modesInputFd, &savedModes) != 0) {
    throw TerminalError(std::string("cannot read the terminal's modes: ") + std::strerror(errno));
  }
  const termios raw = rawModes(savedModes);
  if (::tcsetattr(modesInputFd, TCSADRAIN, &raw) != 0) {
    throw TerminalError(std::string("cannot set the terminal's modes: ") + std::strerror(errno));
  }
  terminalTaken = 1;
  writeQuietly(modesOutputFd, EnterSequence);
}

void TerminalModes::retake() {
  const termios raw = rawModes(savedModes);
  ::tcsetattr(modesInputFd, TCSADRAIN, &raw);
  terminalTaken = 1;
  writeQuietly(modesOutputFd, EnterSequence);
}

void TerminalModes::giveBack() {
  if (terminalTaken == 0) return;
  terminalTaken = 0;
  pollfd writable = {modesOutputFd, POLLOUT, 0};
  if (::poll(&writable, 1, 1000) > 0 && (writable.revents & POLLOUT) != 0) {
    writeQuietly(modesOutputFd, LeaveSequence);
  }
  ::tcsetattr(modesInputFd, TCSANOW, &savedModes);
}

void TerminalModes::restoreForCrash() {
  if (terminalTaken == 0) return;
  terminalTaken = 0;
  writeQuietly(modesOutputFd, LeaveSequence);
  ::tcsetattr(modesInputFd, TCSANOW, &savedModes);
}

}  // namespace syllogrid
