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
#include <utility>

namespace syllogrid {

namespace {

constexpr std::string_view EnterSequence = "\x1b[?1049h\x1b[?25l";
constexpr std::string_view LeaveSequence = "\x1b[0m\x1b[?25h\x1b[?1049l";

// A terminal that has gone away (its other end closed, or this session no longer its own)
// answers with these.
bool isLostTerminal(int error) {
  return error == EIO || error == ENXIO || error == ENOTTY || error == EBADF || error == ENODEV;
}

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
  // The frames place every character by cursor moves and hold no line ends, so the output
  // goes to the terminal as it is, without the line discipline looking at each byte.
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

}  // namespace

TerminalModes::TerminalModes(int inputFd, int outputFd, Interrupted interrupted)
    : interrupted_(std::move(interrupted)) {
  modesInputFd = inputFd;
  modesOutputFd = outputFd;
}

// Setting the modes from the background stops the process (SIGTTOU) until the shell puts it
// in the foreground; the continue that wakes it interrupts the call, which is then made
// again with the modes read afresh, since the shell may have changed them meanwhile.
void TerminalModes::enter(bool readModes, bool lostIsFatal) {
  for (;;) {
    if (readModes && ::tcgetattr(modesInputFd, &savedModes) != 0) {
      if (errno == EINTR) {
        interrupted_();
        continue;
      }
      fail("cannot read the terminal's modes: ", lostIsFatal);
    }
    const termios raw = rawModes(savedModes);
    if (::tcsetattr(modesInputFd, TCSADRAIN, &raw) == 0) break;
    if (errno == EINTR) {
      interrupted_();
      continue;
    }
    fail("cannot set the terminal's modes: ", lostIsFatal);
  }
  terminalTaken = 1;
  writeQuietly(modesOutputFd, EnterSequence);
}

void TerminalModes::fail(const char* what, bool lostIsFatal) {
  const int error = errno;
  const std::string message = what + std::string(std::strerror(error));
  if (lostIsFatal && isLostTerminal(error)) throw TerminalLost(message);
  throw TerminalError(message);
}

void TerminalModes::take() {
  enter(true, false);
}

void TerminalModes::takeAfterStop() {
  enter(true, true);
}

void TerminalModes::retake() {
  enter(false, true);
}

bool TerminalModes::lost() const {
  termios modes = {};
  if (::tcgetattr(modesInputFd, &modes) != 0 && isLostTerminal(errno)) return true;
  pollfd input = {modesInputFd, POLLIN, 0};
  return ::poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLNVAL)) != 0;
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
