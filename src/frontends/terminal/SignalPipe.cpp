// The signal handlers and their self-pipe. Signal handlers can reach only plain globals.
#include "frontends/terminal/SignalPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

namespace syllogrid {

namespace {

enum class SignalRole {
  Note,   // written to the self-pipe and acted on by the front end
  Crash,  // the crash hook, then the signal ends the process as it would have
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

int pipeRead = -1;
int pipeWrite = -1;
void (*crashHookOfProcess)() = nullptr;
bool pipeExists = false;
std::array<struct sigaction, HandledSignals.size()> previousActions = {};
struct sigaction previousPipeAction = {};

void noteSignal(int number) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(number);
  if (::write(pipeWrite, &byte, 1) < 0) {
    // The pipe is full: the signals already in it wake the front end all the same.
  }
  errno = savedErrno;
}

void setDefaultAction(int number, struct sigaction* previous) {
  struct sigaction standard = {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(number, &standard, previous);
}

// Only async-signal-safe calls here: the hook, sigaction and raise.
void crash(int number) {
  if (crashHookOfProcess != nullptr) crashHookOfProcess();
  setDefaultAction(number, nullptr);
  ::raise(number);
}

void install(const HandledSignal& handled, struct sigaction* previous) {
  struct sigaction action = {};
  action.sa_handler = handled.role == SignalRole::Note ? noteSignal : crash;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocked write or poll returns at once, so a signal is seen promptly.
  action.sa_flags = 0;
  ::sigaction(handled.number, &action, previous);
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
  for (std::size_t i = 0; i < HandledSignals.size(); ++i) {
    install(HandledSignals[i], &previousActions[i]);
  }
  // A terminal that goes away makes writes fail; that is handled where they fail.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &previousPipeAction);
}

SignalPipe::~SignalPipe() {
  for (std::size_t i = 0; i < HandledSignals.size(); ++i) {
    ::sigaction(HandledSignals[i].number, &previousActions[i], nullptr);
  }
  ::sigaction(SIGPIPE, &previousPipeAction, nullptr);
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

std::uint64_t SignalPipe::drain() {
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
