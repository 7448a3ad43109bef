// The signal handlers and their self-pipe. Signal handlers can reach only plain globals.
#include "frontends/terminal/SignalPipe.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace syllogrid {

namespace {

// Acted on by the front end, written to the self-pipe: the ending signals
// (cli/EndingSignals.h), and these of job control and of the terminal's size.
constexpr std::array JobSignals = {SIGTSTP, SIGCONT, SIGWINCH};

// The program's own faults: the crash hook, then the signal ends the process as it would
// have. Handled even when they were ignored, since an ignored fault comes straight back.
constexpr std::array CrashSignals = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Every other signal whose default action ends the process, and which the program has no
// use for: the hook gives the terminal back before it ends the process just the same. One
// that whoever started the program left ignored (SIGPIPE under some shells, say) stays so.
constexpr std::array OtherEndingSignals = {
    SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGTRAP, SIGSYS,
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};

// Signal numbers run from 1 to NSIG - 1, the real-time ones (SIGRTMIN to SIGRTMAX) last.
constexpr int SignalCount = NSIG;

int pipeRead = -1;
int pipeWrite = -1;
void (*crashHookOfProcess)() = nullptr;
bool pipeExists = false;
// Set by a handler once its byte is in the pipe, cleared before the pipe is read: while it is
// clear the pipe holds nothing and a poll of the signals costs no read.
volatile std::sig_atomic_t signalNoted = 0;
std::array<struct sigaction, SignalCount> previousActions = {};
std::array<bool, SignalCount> replaced = {};

void noteSignal(int number) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(number);
  if (::write(pipeWrite, &byte, 1) < 0) {
    // The pipe is full: the signals already in it wake the front end all the same.
  }
  signalNoted = 1;
  errno = savedErrno;
}

void setDefaultAction(int number, struct sigaction* previous) {
  struct sigaction standard = {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(number, &standard, previous);
}

// Only async-signal-safe calls here: the hook, sigaction and raise. The signal is blocked
// while its handler runs, so it ends the process as soon as the handler returns.
void endBySignal(int number) {
  if (crashHookOfProcess != nullptr) crashHookOfProcess();
  setDefaultAction(number, nullptr);
  ::raise(number);
}

// The noted signals are blocked while one of them is noted, so that their bytes stand in the
// pipe in the order they were handed over (cli/EndingSignals.h): a second signal would
// otherwise interrupt the first one's handler and write its byte first.
sigset_t notedSignalSet() {
  sigset_t set = endingSignalSet();
  for (int number : JobSignals) sigaddset(&set, number);
  return set;
}

void install(int number, void (*handler)(int), const sigset_t& mask) {
  if (number <= 0 || number >= SignalCount || replaced[number]) return;
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_mask = mask;
  // No SA_RESTART: a blocked write or poll returns at once, so a signal is seen promptly.
  action.sa_flags = 0;
  if (::sigaction(number, &action, &previousActions[number]) == 0) replaced[number] = true;
}

bool ignoredAtStart(int number) {
  struct sigaction current = {};
  return ::sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

SignalPipe::SignalPipe(void (*crashHook)()) {
  if (pipeExists) throw std::runtime_error("the terminal is already in use");
  int fds[2] = {-1, -1};
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  pipeRead = fds[0];
  pipeWrite = fds[1];
  crashHookOfProcess = crashHook;
  pipeExists = true;
  const sigset_t noted = notedSignalSet();
  sigset_t none;
  sigemptyset(&none);
  for (const EndingSignal& ending : EndingSignals) install(ending.number, noteSignal, noted);
  for (int number : JobSignals) install(number, noteSignal, noted);
  for (int number : CrashSignals) install(number, endBySignal, none);
  for (int number : OtherEndingSignals) {
    if (!ignoredAtStart(number)) install(number, endBySignal, none);
  }
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
    if (!ignoredAtStart(number)) install(number, endBySignal, none);
  }
}

SignalPipe::~SignalPipe() {
  drain();
  if (firstEnding_ != nullptr) {
    const sigset_t ending = endingSignalSet();
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  }
  for (int number = 1; number < SignalCount; ++number) {
    if (replaced[number]) ::sigaction(number, &previousActions[number], nullptr);
    replaced[number] = false;
  }
  ::close(pipeRead);
  ::close(pipeWrite);
  pipeRead = -1;
  pipeWrite = -1;
  crashHookOfProcess = nullptr;
  pipeExists = false;
}

int SignalPipe::readFd() const {
  return pipeRead;
}

bool SignalPipe::noted() {
  return signalNoted != 0;
}

std::uint64_t SignalPipe::drain() {
  signalNoted = 0;
  std::uint64_t noted = 0;
  std::array<unsigned char, 64> bytes = {};
  for (;;) {
    const ssize_t count = ::read(pipeRead, bytes.data(), bytes.size());
    if (count <= 0) {
      if (count < 0 && errno == EINTR) continue;
      return noted;
    }
    for (ssize_t i = 0; i < count; ++i) {
      const unsigned char number = bytes[static_cast<std::size_t>(i)];
      if (number < 64) noted |= signalBit(number);
      if (firstEnding_ == nullptr) firstEnding_ = endingSignal(number);
    }
  }
}

void SignalPipe::stopProcess() {
  struct sigaction ours = {};
  setDefaultAction(SIGTSTP, &ours);
  ::raise(SIGTSTP);
  ::sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace syllogrid
