// Whole-or-nothing writing: the link followed, then a rename over a regular file or a
// straight write into anything else.
#include "frontends/headless/WholeFile.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

#include "cli/QuotedInput.h"

namespace syllogrid {

namespace {

// As many links as the system itself follows before it gives up on a loop.
constexpr int MaxLinks = 40;
// The temporary file's name keeps this much of the target's, so that it always fits.
constexpr std::size_t KeptNameLength = 32;

std::string systemReason() {
  return std::strerror(errno);
}

// [SECTION] Where the path leads

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string folderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

// Whether `folder` is one of the system's folders of this process's open descriptors, in
// which each name is a descriptor's number (/proc/self/fd, which /dev/fd leads to).
bool isOwnDescriptorFolder(const std::string& folder) {
  struct stat status = {};
  if (::stat(folder.c_str(), &status) != 0) return false;
  for (const char* own : {"/proc/self/fd", "/proc/thread-self/fd"}) {
    struct stat ownStatus = {};
    if (::stat(own, &ownStatus) == 0 && sameFile(status, ownStatus)) return true;
  }
  return false;
}

// The descriptor that `name` (all digits) stands for in a descriptor folder.
std::optional<int> descriptorNumber(const std::string& name) {
  if (name.empty() || name.size() > 9) return std::nullopt;
  int number = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

// The name that is finally written once `path`'s links are followed, and what is there now.
struct Target {
  std::string path;
  bool exists = false;
  struct stat status = {};
  // One of the program's own open descriptors, written where it stands.
  std::optional<int> descriptor;
  // A link of the system's process folders (another process's descriptor, say), whose text
  // ("pipe:[1234]") names no file: it is opened as it is, through the link.
  bool throughProcessLink = false;
  std::optional<std::string> error;
};

Target resolve(const std::string& path) {
  namespace fs = std::filesystem;
  Target target;
  target.path = path;
  if (path == "-") {
    target.descriptor = STDOUT_FILENO;
    return target;
  }
  for (int hop = 0; hop <= MaxLinks; ++hop) {
    const std::string folder = folderOf(target.path);
    const std::string name = fs::path(target.path).filename().string();
    if (::lstat(target.path.c_str(), &target.status) != 0) {
      if (errno != ENOENT) {
        target.error = systemReason();
      } else if (isOwnDescriptorFolder(folder)) {
        target.error = std::strerror(EBADF);
      }
      return target;
    }
    if (!S_ISLNK(target.status.st_mode)) {
      target.exists = true;
      return target;
    }
    struct statfs system = {};
    if (::statfs(folder.c_str(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC) {
      target.exists = true;
      const std::optional<int> number = descriptorNumber(name);
      if (number && isOwnDescriptorFolder(folder) && ::fcntl(*number, F_GETFD) != -1) {
        target.descriptor = number;
      } else {
        target.throughProcessLink = true;
      }
      if (::stat(target.path.c_str(), &target.status) != 0) target.error = systemReason();
      return target;
    }
    std::vector<char> link(static_cast<std::size_t>(target.status.st_size) + 256);
    const ssize_t length = ::readlink(target.path.c_str(), link.data(), link.size());
    if (length < 0) {
      target.error = systemReason();
      return target;
    }
    const fs::path linked(std::string(link.data(), static_cast<std::size_t>(length)));
    target.path =
        (linked.is_absolute() ? linked : fs::path(target.path).parent_path() / linked).string();
  }
  target.error = std::strerror(ELOOP);
  return target;
}

// [SECTION] Writing

std::optional<std::string> writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // A descriptor handed over in non-blocking mode: wait until it takes more.
        pollfd ready = {fd, POLLOUT, 0};
        if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
      }
      return systemReason();
    }
    if (written == 0) return std::string("nothing could be written");
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

// A FIFO, a terminal or a device: written as it is, never replaced. Reached through another
// process's descriptor, a regular file is added to, never cut short.
std::optional<std::string> writeThrough(const Target& target, std::span<const std::uint8_t> bytes) {
  const int append = target.throughProcessLink && S_ISREG(target.status.st_mode) ? O_APPEND : 0;
  // Not blocking on the open: a FIFO that nobody reads fails at once instead of waiting.
  const int fd = ::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | append);
  if (fd < 0) {
    if (errno == ENXIO && S_ISFIFO(target.status.st_mode)) {
      return std::string("it is a FIFO that nobody reads");
    }
    return systemReason();
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::optional<std::string> error = writeAll(fd, bytes);
  if (::close(fd) != 0 && !error && errno != EINTR) error = systemReason();
  return error;
}

// [SECTION] The temporary file

// Every signal whose default action ends the program and which a program may catch, but the
// file-size limit's, which is ignored while the file is written so that it comes back as a
// write error ("File too large"); and the real-time signals besides.
// clang-format off
constexpr std::array EndingByDefault = {
    SIGHUP,  SIGINT,  SIGQUIT,  SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,
    SIGUSR1, SIGSEGV, SIGUSR2,  SIGPIPE, SIGALRM,   SIGTERM, SIGSTKFLT,
    SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGPWR,    SIGSYS,
};
// clang-format on
constexpr int MostSignals = 65;

// The temporary file's name while it exists, for a handler to remove. Written only with the
// signals blocked.
std::array<char, 4096> pendingName = {};
volatile std::sig_atomic_t pendingNameSet = 0;

template <typename Visit>
void forEachEndingSignal(Visit visit) {
  for (int number : EndingByDefault) visit(number);
  for (int number = SIGRTMIN; number <= SIGRTMAX && number < MostSignals; ++number) visit(number);
}

sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  forEachEndingSignal([&](int number) { sigaddset(&set, number); });
  sigaddset(&set, SIGXFSZ);
  return set;
}

// Removes the temporary file, then ends the program by the very signal that came, as it would
// have ended without this handler. The other signals stay blocked meanwhile, so the first one
// decides.
void removeAndEnd(int number) {
  removeUnfinishedFile();
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(number, &fallback, nullptr);
  ::raise(number);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::_exit(128 + number);
}

// The temporary file beside the target, from its making to its rename or removal. While it
// exists, a signal that ends the program removes it first; an exception that leaves the write
// removes it too.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string name) : name_(std::move(name)) {
    const sigset_t signals = endingSignals();
    ::sigprocmask(SIG_BLOCK, &signals, &savedMask_);
    fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
    if (fd_ < 0) {
      error_ = errno;
      ::sigprocmask(SIG_SETMASK, &savedMask_, nullptr);
      return;
    }
    if (name_.size() < pendingName.size()) {
      std::memcpy(pendingName.data(), name_.c_str(), name_.size() + 1);
      pendingNameSet = 1;
    }
    struct sigaction handler = {};
    handler.sa_handler = removeAndEnd;
    handler.sa_mask = signals;
    forEachEndingSignal([&](int number) {
      struct sigaction& saved = savedActions_[static_cast<std::size_t>(number)];
      if (::sigaction(number, nullptr, &saved) != 0 || saved.sa_handler == SIG_IGN) return;
      ::sigaction(number, &handler, nullptr);
    });
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &savedLimitAction_);
    ::sigprocmask(SIG_SETMASK, &savedMask_, nullptr);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { finish(nullptr); }

  int fd() const { return fd_; }
  // Why it could not be made (an errno), or 0.
  int error() const { return error_; }

  // Closes it and renames it to `target`, or, with a null target or when anything fails,
  // removes it. Returns 0 or the errno of what failed.
  int finish(const char* target) {
    if (fd_ < 0) return 0;
    const sigset_t signals = endingSignals();
    sigset_t mask;
    ::sigprocmask(SIG_BLOCK, &signals, &mask);
    int failure = 0;
    if (::close(fd_) != 0 && errno != EINTR) failure = errno;
    fd_ = -1;
    if (target != nullptr && failure == 0 && ::rename(name_.c_str(), target) != 0) failure = errno;
    if (target == nullptr || failure != 0) ::unlink(name_.c_str());
    pendingNameSet = 0;
    forEachEndingSignal([&](int number) {
      const struct sigaction& saved = savedActions_[static_cast<std::size_t>(number)];
      if (saved.sa_handler != SIG_IGN) ::sigaction(number, &saved, nullptr);
    });
    ::sigaction(SIGXFSZ, &savedLimitAction_, nullptr);
    // A signal that came meanwhile is handed over now, as the program would have had it.
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);
    return failure;
  }

 private:
  std::string name_;
  int fd_ = -1;
  int error_ = 0;
  sigset_t savedMask_ = {};
  std::array<struct sigaction, MostSignals> savedActions_ = {};
  struct sigaction savedLimitAction_ = {};
};

// A regular file or a new name: a temporary file beside it, renamed over it once whole.
std::optional<std::string> replace(const Target& target, std::span<const std::uint8_t> bytes) {
  namespace fs = std::filesystem;
  const fs::path path(target.path);
  const std::string name = path.filename().string();
  const fs::path folder = path.parent_path();
  TemporaryFile temporary((folder.empty() ? std::string() : folder.string() + "/") + "." +
                          name.substr(0, KeptNameLength) + "-XXXXXX");
  if (temporary.error() != 0) {
    return "cannot make a file in its folder: " + std::string(std::strerror(temporary.error()));
  }
  const int fd = temporary.fd();
  mode_t mode = 0;
  if (target.exists) {
    mode = target.status.st_mode & 07777;
    // Where the writer may (as root, or for a group of its own), the owner stays too; the
    // owner goes first, since changing it clears the set-user-ID bits.
    if (target.status.st_uid != ::geteuid() || target.status.st_gid != ::getegid()) {
      if (::fchown(fd, target.status.st_uid, target.status.st_gid) != 0) {
        // Not allowed: the file becomes the writer's, as any new file would.
      }
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::optional<std::string> error;
  if (::fchmod(fd, mode) != 0) error = systemReason();
  if (!error) error = writeAll(fd, bytes);
  if (!error && ::fsync(fd) != 0) error = systemReason();
  if (error) return error;
  if (const int failure = temporary.finish(target.path.c_str()); failure != 0) {
    return std::string(std::strerror(failure));
  }
  return std::nullopt;
}

// Why `bytes` could not be written to `path`, in one line without the path; nothing once
// they are.
std::optional<std::string> whyNotWritten(const std::string& path,
                                         std::span<const std::uint8_t> bytes) {
  const Target target = resolve(path);
  if (target.error) return target.error;
  if (target.descriptor) return writeAll(*target.descriptor, bytes);
  if (target.exists && S_ISDIR(target.status.st_mode)) return std::string("it is a folder");
  if (target.exists && (!S_ISREG(target.status.st_mode) || target.throughProcessLink)) {
    return writeThrough(target, bytes);
  }
  // A file its user may not write is left alone, as the shell's ">" and cp leave it, though
  // its folder would let a new file take its place.
  if (target.exists && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
    return systemReason();
  }
  return replace(target, bytes);
}

}  // namespace

void removeUnfinishedFile() {
  if (pendingNameSet != 0) ::unlink(pendingName.data());
}

std::optional<std::string> writeWholeFile(const std::vector<std::uint8_t>& bytes,
                                          const std::string& path, std::string_view kind) {
  if (std::optional<std::string> error = whyNotWritten(path, bytes)) {
    return "cannot write " + std::string(kind) + " " + quotedInput(path) + ": " + *error;
  }
  return std::nullopt;
}

}  // namespace syllogrid
