// The quiet and the deadline of the window's start-up.
#include "frontends/window/StartupWatch.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <string_view>
#include <vector>

#include "cli/EndingSignals.h"
#include "cli/ProgramEdge.h"
#include "cli/QuotedInput.h"
#include "frontends/window/SignalWatch.h"
#include "frontends/window/WindowModule.h"

namespace syllogrid {

namespace {

// How often the deadline's thread looks at the signals and the clock.
constexpr std::chrono::milliseconds LookEvery{50};
// Of what the libraries wrote, only the end is kept for the line.
constexpr std::size_t KeptBytes = 4096;

// The program's own standard error: another descriptor while a stretch takes the libraries'
// messages aside.
std::atomic<int> ownError = STDERR_FILENO;

}  // namespace

// [SECTION] The libraries' messages

void reportWindowProblem(std::string_view problem) {
  std::string line;
  for (std::string_view part :
       {WindowProgramName, std::string_view(": "), problem, std::string_view("\n")}) {
    line += part;
  }
  if (::write(ownError.load(), line.data(), line.size()) < 0) {
    // Nothing more can be said.
  }
}

LibraryMessages::LibraryMessages() {
  caught_ = ::memfd_create("syllogrid-library-messages", MFD_CLOEXEC);
  if (caught_ < 0) return;
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ < 0 || ::dup2(caught_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    saved_ = -1;
    ::close(caught_);
    caught_ = -1;
    return;
  }
  ownError = saved_;
}

LibraryMessages::~LibraryMessages() {
  if (saved_ >= 0) {
    ownError = STDERR_FILENO;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  if (caught_ >= 0) ::close(caught_);
}

std::string LibraryMessages::lastLine() const {
  if (caught_ < 0) return {};
  const off_t size = ::lseek(caught_, 0, SEEK_END);
  if (size <= 0) return {};
  const off_t from = size > static_cast<off_t>(KeptBytes) ? size - KeptBytes : 0;
  std::vector<char> bytes(static_cast<std::size_t>(size - from));
  const ssize_t got = ::pread(caught_, bytes.data(), bytes.size(), from);
  if (got <= 0) return {};
  std::string_view text(bytes.data(), static_cast<std::size_t>(got));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.remove_suffix(1);
  }
  if (const std::size_t newline = text.rfind('\n'); newline != std::string_view::npos) {
    text.remove_prefix(newline + 1);
  }
  if (text.empty()) return {};
  // Quoted for its escapes, without the quotes.
  const std::string quoted = quotedInput(text);
  return quoted.substr(1, quoted.size() - 2);
}

std::string withLibraryWords(const std::string& problem, const LibraryMessages& messages) {
  const std::string words = messages.lastLine();
  return words.empty() ? problem : problem + " (" + words + ")";
}

// [SECTION] The deadline

StartupDeadline::StartupDeadline(const SignalWatch& signals)
    : thread_([this, &signals] { watch(signals); }) {}

StartupDeadline::~StartupDeadline() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    over_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void StartupDeadline::watch(const SignalWatch& signals) {
  const auto deadline = std::chrono::steady_clock::now() + StartupLimit;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (wake_.wait_for(lock, LookEvery, [this] { return over_; })) return;
    if (const int caught = signals.caught(); caught != 0) ::_exit(endingStatus(caught));
    if (std::chrono::steady_clock::now() >= deadline) {
      reportWindowProblem("the graphical display did not answer within " +
                          std::to_string(StartupLimit.count()) + " seconds");
      ::_exit(FailureStatus);
    }
  }
}

}  // namespace syllogrid
