// Whole-or-nothing writing: the link followed, then a rename over a regular file or a
// straight write into anything else.
#include "frontends/headless/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// The name that is finally written once `path`'s links are followed, and what is there now.
struct Target {
  std::string path;
  bool exists = false;
  struct stat status = {};
  std::optional<std::string> error;
};

Target resolve(const std::string& path) {
  namespace fs = std::filesystem;
  Target target;
  target.path = path;
  for (int hop = 0; hop <= MaxLinks; ++hop) {
    if (::lstat(target.path.c_str(), &target.status) != 0) {
      if (errno != ENOENT) target.error = systemReason();
      return target;
    }
    if (!S_ISLNK(target.status.st_mode)) {
      target.exists = true;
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

std::optional<std::string> writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return systemReason();
    }
    if (written == 0) return std::string("nothing could be written");
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

// A FIFO, a terminal or a device: written as it is, never replaced.
std::optional<std::string> writeThrough(const Target& target, std::span<const std::uint8_t> bytes) {
  // Not blocking on the open: a FIFO that nobody reads fails at once instead of waiting.
  const int fd = ::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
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

// A regular file or a new name: a temporary file beside it, renamed over it once whole.
std::optional<std::string> replace(const Target& target, std::span<const std::uint8_t> bytes) {
  namespace fs = std::filesystem;
  const fs::path path(target.path);
  const std::string name = path.filename().string();
  const fs::path folder = path.parent_path();
  std::string temporary = (folder.empty() ? std::string() : folder.string() + "/") + "." +
                          name.substr(0, KeptNameLength) + "-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return "cannot make a file in its folder: " + systemReason();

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
  if (::close(fd) != 0 && !error && errno != EINTR) error = systemReason();
  if (!error && ::rename(temporary.c_str(), target.path.c_str()) != 0) error = systemReason();
  if (error) ::unlink(temporary.c_str());
  return error;
}

// Why `bytes` could not be written to `path`, in one line without the path; nothing once
// they are.
std::optional<std::string> whyNotWritten(const std::string& path,
                                         std::span<const std::uint8_t> bytes) {
  const Target target = resolve(path);
  if (target.error) return target.error;
  if (target.exists && S_ISDIR(target.status.st_mode)) return std::string("it is a folder");
  if (target.exists && !S_ISREG(target.status.st_mode)) return writeThrough(target, bytes);
  return replace(target, bytes);
}

}  // namespace

std::optional<std::string> writeWholeFile(const std::vector<std::uint8_t>& bytes,
                                          const std::string& path, std::string_view kind) {
  if (std::optional<std::string> error = whyNotWritten(path, bytes)) {
    return "cannot write " + std::string(kind) + " " + quotedInput(path) + ": " + *error;
  }
  return std::nullopt;
}

}  // namespace syllogrid
