// The terminal front end's modes, signals, waiting and writing.
#include "frontends/terminal/TerminalFrontEnd.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/RunTutor.h"

namespace syllogrid {

namespace {

// [SECTION] Process-wide terminal state
//
// Signal handlers can reach only plain globals. They note ordinary signals in the self-pipe,
// and a crash restores the terminal from the copy of its modes kept here.

constexpr std::string_view EnterSequence = "\x1b[?1049h\x1b[?25l";
constexpr std::string_view LeaveSequence = "\x1b[0m\x1b[?25h\x1b[?1049l";

// How long the rest of an escape sequence may take to arrive before what has come is taken
// as it stands (a lone ESC as the Esc key). Sequences from a terminal arrive in one piece;
// the margin covers slow links.
constexpr auto SequenceWait = std::chrono::milliseconds(100);

enum class SignalRole {
  Note,   // written to the self-pipe and acted on in pollKey
  Crash,  // restore the terminal, then let the signal end the process as it would have
};

struct HandledSignal {
  int number = 0;
  SignalRole role = SignalRole::Note;
};

// clang-format off
constexpr std::array<HandledSignal, 12> HandledSignals = {{
    {SIGINT,   SignalRole::Note},
    {SIGTERM,  SignalRole::Note},
    {SIGHUP,   SignalRole::Note},
    {SIGQUIT,  SignalRole::Note},
    {SIGTSTP,  SignalRole::Note},
    {SIGCONT,  SignalRole::Note},
    {SIGWINCH, SignalRole::Note},
    {SIGABRT,  SignalRole::Crash},
    {SIGSEGV,  SignalRole::Crash},
    {SIGBUS,   SignalRole::Crash},
    {SIGFPE,   SignalRole::Crash},
    {SIGILL,   SignalRole::Crash},
}};
// clang-format on

struct EndingSignal {
  int number = 0;
  int exitStatus = 0;
};

// clang-format off
// The signals that end the program, in the order they are honoured when several are pending.
constexpr std::array<EndingSignal, 4> EndingSignals = {{
    {SIGINT,  130},
    {SIGTERM, 143},
    {SIGHUP,  129},
    {SIGQUIT, 131},
}};
// clang-format on

// The exit status when the terminal goes away: a hang-up, or the end of its input.
constexpr int LostTerminalStatus = 129;

int signalPipeRead = -1;
int signalPipeWrite = -1;
int terminalInputFd = -1;
int terminalOutputFd = -1;
termios savedModes = {};
// Whether the terminal is in our modes, so that a crash must restore it.
volatile std::sig_atomic_t terminalTaken = 0;
bool frontEndExists = false;
std::array<struct sigaction, HandledSignals.size()> previousActions = {};
struct sigaction previousPipeAction = {};

constexpr std::uint64_t signalBit(int number) {
  return std::uint64_t{1} << number;
}

std::uint64_t endingSignalBits() {
  std::uint64_t bits = 0;
  for (const EndingSignal& ending : EndingSignals) bits |= signalBit(ending.number);
  return bits;
}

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

void noteSignal(int number) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(number);
  if (::write(signalPipeWrite, &byte, 1) < 0) {
    // The pipe is full: the signals already in it wake pollKey all the same.
  }
  errno = savedErrno;
}

// Only async-signal-safe calls here: write, tcsetattr, sigaction and raise.
void restoreAndCrash(int number) {
  if (terminalTaken != 0) {
    terminalTaken = 0;
    writeQuietly(terminalOutputFd, LeaveSequence);
    ::tcsetattr(terminalInputFd, TCSANOW, &savedModes);
  }
  struct sigaction standard = {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(number, &standard, nullptr);
  ::raise(number);
}

void installHandler(int number, void (*handler)(int), struct sigaction* previous) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocked write or poll returns at once, so a signal is seen promptly.
  action.sa_flags = 0;
  ::sigaction(number, &action, previous);
}

void handlerFor(const HandledSignal& handled, struct sigaction* previous) {
  installHandler(handled.number, handled.role == SignalRole::Note ? noteSignal : restoreAndCrash,
                 previous);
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

// Saves the terminal's modes and puts it into ours: raw input, alternate screen, no cursor.
void takeTerminal() {
  if (::tcgetattr(terminalInputFd, &savedModes) != 0) {
    throw TerminalError(std::string("cannot read the terminal's modes: ") + std::strerror(errno));
  }
  const termios raw = rawModes(savedModes);
  if (::tcsetattr(terminalInputFd, TCSADRAIN, &raw) != 0) {
    throw TerminalError(std::string("cannot set the terminal's modes: ") + std::strerror(errno));
  }
  terminalTaken = 1;
  writeQuietly(terminalOutputFd, EnterSequence);
}

// Puts our modes back after someone else had the terminal (a stop and continue).
void retakeTerminal() {
  const termios raw = rawModes(savedModes);
  ::tcsetattr(terminalInputFd, TCSADRAIN, &raw);
  terminalTaken = 1;
  writeQuietly(terminalOutputFd, EnterSequence);
}

// Puts back the signal actions the front end replaced and closes its self-pipe.
void releaseProcessState() {
  for (std::size_t i = 0; i < HandledSignals.size(); ++i) {
    ::sigaction(HandledSignals[i].number, &previousActions[i], nullptr);
  }
  ::sigaction(SIGPIPE, &previousPipeAction, nullptr);
  ::close(signalPipeRead);
  ::close(signalPipeWrite);
  signalPipeRead = -1;
  signalPipeWrite = -1;
  frontEndExists = false;
}

void giveTerminalBack() {
  if (terminalTaken == 0) return;
  terminalTaken = 0;
  // A terminal that has stopped reading must not keep the program from ending: after a
  // second of waiting the modes are put back without the screen sequences.
  pollfd writable = {terminalOutputFd, POLLOUT, 0};
  if (::poll(&writable, 1, 1000) > 0 && (writable.revents & POLLOUT) != 0) {
    writeQuietly(terminalOutputFd, LeaveSequence);
  }
  ::tcsetattr(terminalInputFd, TCSANOW, &savedModes);
}

}  // namespace

// [SECTION] Setting up and giving back

TerminalFrontEnd::TerminalFrontEnd(int inputFd, int outputFd, ColourMode colourMode)
    : inputFd_(inputFd), outputFd_(outputFd), painter_(colourMode) {
  if (frontEndExists) throw TerminalError("the terminal is already in use");
  if (::isatty(inputFd) == 0) throw TerminalError("standard input is not a terminal");
  pictures_.fill(U' ');
  int fds[2] = {-1, -1};
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw TerminalError(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  signalPipeRead = fds[0];
  signalPipeWrite = fds[1];
  terminalInputFd = inputFd;
  terminalOutputFd = outputFd;
  frontEndExists = true;
  for (std::size_t i = 0; i < HandledSignals.size(); ++i) {
    handlerFor(HandledSignals[i], &previousActions[i]);
  }
  // A terminal that goes away makes writes fail; that is handled where they fail.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &previousPipeAction);
  try {
    takeTerminal();
  } catch (...) {
    releaseProcessState();
    throw;
  }
  resize();
}

TerminalFrontEnd::~TerminalFrontEnd() {
  giveTerminalBack();
  releaseProcessState();
}

// [SECTION] Drawing

void TerminalFrontEnd::present(const Framebuffer& frame) {
  pictures_ = cellPictures(frame);
  if (!painter_.fits()) {
    if (!noticeShown_) writeOut(painter_.paintTooSmall());
    noticeShown_ = true;
    return;
  }
  writeOut(painter_.paint(pictures_));
}

void TerminalFrontEnd::repaint() {
  noticeShown_ = false;
  if (painter_.fits()) {
    painter_.invalidate();
    writeOut(painter_.paint(pictures_));
  } else {
    writeOut(painter_.paintTooSmall());
    noticeShown_ = true;
  }
}

void TerminalFrontEnd::resize() {
  winsize size = {};
  if (::ioctl(outputFd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    if (::ioctl(inputFd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
      // A terminal that does not know its size is taken to be the classic 80×25.
      size.ws_col = TextColumns;
      size.ws_row = TextRows;
    }
  }
  painter_.resize(size.ws_col, size.ws_row);
}

// One write for the whole of a frame's bytes, repeated only when the terminal took part.
void TerminalFrontEnd::writeOut(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(outputFd_, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      // A signal that ends the program need not wait for a terminal that does not read.
      drainSignals();
      if ((pendingSignals_ & endingSignalBits()) != 0) return;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd writable = {outputFd_, POLLOUT, 0};
      ::poll(&writable, 1, -1);
    } else {
      throw TerminalEnded{LostTerminalStatus};
    }
  }
}

// [SECTION] Signals

void TerminalFrontEnd::drainSignals() {
  std::array<unsigned char, 64> bytes = {};
  for (;;) {
    const ssize_t count = ::read(signalPipeRead, bytes.data(), bytes.size());
    if (count <= 0) {
      if (count < 0 && errno == EINTR) continue;
      return;
    }
    for (ssize_t i = 0; i < count; ++i) {
      if (bytes[static_cast<std::size_t>(i)] < 64) {
        pendingSignals_ |= signalBit(bytes[static_cast<std::size_t>(i)]);
      }
    }
  }
}

void TerminalFrontEnd::handleSignals() {
  drainSignals();
  while (pendingSignals_ != 0) {
    for (const EndingSignal& ending : EndingSignals) {
      if ((pendingSignals_ & signalBit(ending.number)) != 0) throw TerminalEnded{ending.exitStatus};
    }
    bool redraw = false;
    if ((pendingSignals_ & signalBit(SIGTSTP)) != 0) {
      pendingSignals_ &= ~signalBit(SIGTSTP);
      suspend();
      // The continue that woke us is already answered by the redraw below.
      drainSignals();
      pendingSignals_ &= ~signalBit(SIGCONT);
      redraw = true;
    }
    if ((pendingSignals_ & signalBit(SIGCONT)) != 0) {
      // Stopped and continued by someone else: the shell may have changed the modes.
      pendingSignals_ &= ~signalBit(SIGCONT);
      retakeTerminal();
      redraw = true;
    }
    if ((pendingSignals_ & signalBit(SIGWINCH)) != 0) {
      pendingSignals_ &= ~signalBit(SIGWINCH);
      redraw = true;
    }
    if (redraw) {
      resize();
      repaint();
    }
    drainSignals();
    // Only the signals acted on above are ever noted; keep no other bit that could never clear.
    pendingSignals_ &=
        endingSignalBits() | signalBit(SIGTSTP) | signalBit(SIGCONT) | signalBit(SIGWINCH);
  }
}

// Gives the terminal back and stops the process as Ctrl-Z would have; when the shell
// continues it, takes the terminal again, with the modes as they are now.
void TerminalFrontEnd::suspend() {
  giveTerminalBack();
  struct sigaction standard = {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  struct sigaction ours = {};
  ::sigaction(SIGTSTP, &standard, &ours);
  ::raise(SIGTSTP);
  ::sigaction(SIGTSTP, &ours, nullptr);
  takeTerminal();
}

// [SECTION] Keys

void TerminalFrontEnd::readInput() {
  std::array<char, 256> bytes = {};
  const ssize_t count = ::read(inputFd_, bytes.data(), bytes.size());
  if (count > 0) {
    decoder_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(count)));
    sequenceDeadline_ = std::chrono::steady_clock::now() + SequenceWait;
    return;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  throw TerminalEnded{LostTerminalStatus};
}

std::string TerminalFrontEnd::pollKey() {
  for (;;) {
    handleSignals();
    if (std::optional<std::string> key = decoder_.nextKey()) {
      // Keys typed while the picture cannot be seen are not taken.
      if (painter_.fits()) return *key;
      continue;
    }
    int timeoutMs = -1;
    if (decoder_.waiting()) {
      const auto left = sequenceDeadline_ - std::chrono::steady_clock::now();
      if (left <= std::chrono::steady_clock::duration::zero()) {
        decoder_.expire();
        continue;
      }
      timeoutMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }
    std::array<pollfd, 2> fds = {{{inputFd_, POLLIN, 0}, {signalPipeRead, POLLIN, 0}}};
    const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    if (ready < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      throw TerminalEnded{LostTerminalStatus};
    }
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) readInput();
  }
}

// [SECTION] Clock

std::int32_t TerminalFrontEnd::hundredthsSinceMidnight() {
  timespec now = {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm local = {};
  ::localtime_r(&now.tv_sec, &local);
  const long seconds = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
  return static_cast<std::int32_t>(seconds * 100 + now.tv_nsec / 10'000'000);
}

// [SECTION] The program's run

int runTerminalTutor(ColourMode colourMode) {
  try {
    TerminalFrontEnd frontEnd(STDIN_FILENO, STDOUT_FILENO, colourMode);
    auto tutor = std::make_unique<Tutor>(frontEnd);
    runTutor(*tutor);
    return 0;
  } catch (const TerminalEnded& ended) {
    return ended.exitStatus;
  } catch (const TerminalError& error) {
    std::cerr << "syllogrid: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace syllogrid
