// Finds and opens the window module beside the running program, and asks it in a child
// process whether its display answers.
#include "frontends/window/WindowLoader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/QuotedInput.h"

#ifndef SYLLOGRID_WINDOW_MODULE_FOLDER
#error "SYLLOGRID_WINDOW_MODULE_FOLDER must name the module's folder relative to the program's"
#endif

namespace syllogrid {

namespace {

// The running program's own file, with every symbolic link resolved; empty if unknown.
std::string programFile() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

// Reads exactly `size` bytes at `offset`.
bool readAt(int file, void* into, std::size_t size, off_t offset) {
  return ::pread(file, into, size, offset) == static_cast<ssize_t>(size);
}

// What is wrong with the file at `path` as a module, or nothing when it is a whole shared
// object of this machine's kind: a regular file with an ELF header like the program's own,
// whose program headers and loaded segments all lie inside it. The loader maps a file that is
// cut short (an interrupted copy, say) and the program would then die of a bus error when it
// touches the missing part. The file is opened without waiting and looked at before it is
// read, so that a FIFO there never holds the program up.
std::optional<std::string> sharedObjectProblem(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (file < 0) {
    if (errno == ENOENT) return std::string("is missing");
    return "cannot be read: " + std::string(std::strerror(errno));
  }
  std::optional<std::string> problem;
  struct stat facts {};
  ElfW(Ehdr) header{};
  if (::fstat(file, &facts) != 0) {
    problem = "cannot be read: " + std::string(std::strerror(errno));
  } else if (S_ISDIR(facts.st_mode)) {
    problem = "is a folder";
  } else if (S_ISFIFO(facts.st_mode)) {
    problem = "is a FIFO, not a file";
  } else if (!S_ISREG(facts.st_mode)) {
    problem = "is not a regular file";
  } else if (facts.st_size == 0) {
    problem = "is empty";
  } else if (!readAt(file, &header, sizeof header, 0) ||
             std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
             header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
             header.e_type != ET_DYN || header.e_phentsize != sizeof(ElfW(Phdr))) {
    problem = "is not a shared object of this machine";
  } else {
    const auto size = static_cast<std::uint64_t>(facts.st_size);
    bool whole =
        header.e_phoff <= size && header.e_phnum <= (size - header.e_phoff) / sizeof(ElfW(Phdr));
    for (unsigned i = 0; whole && i < header.e_phnum; ++i) {
      ElfW(Phdr) segment{};
      whole = readAt(file, &segment, sizeof segment,
                     static_cast<off_t>(header.e_phoff + i * sizeof(ElfW(Phdr)))) &&
              (segment.p_type != PT_LOAD ||
               (segment.p_offset <= size && segment.p_filesz <= size - segment.p_offset));
    }
    if (!whole) problem = "is cut short";
  }
  ::close(file);
  return problem;
}

// dlerror's text without the file's name it begins with, escaped for the one line.
std::string openingProblem(const std::string& path) {
  const char* error = ::dlerror();
  std::string_view text = error != nullptr ? error : "unknown error";
  if (text.starts_with(path + ": ")) text.remove_prefix(path.size() + 2);
  const std::string quoted = quotedInput(text);
  return quoted.substr(1, quoted.size() - 2);
}

LoadedWindowModule broken(const std::string& path, const std::string& problem) {
  return {nullptr, "the window module " + quotedInput(path) + " " + problem};
}

}  // namespace

std::string windowModulePath(const std::string& programPath, const std::string& relativeFolder) {
  const std::size_t slash = programPath.rfind('/');
  if (slash == std::string::npos) return {};
  std::string path = programPath.substr(0, slash + 1);
  if (!relativeFolder.empty()) path += relativeFolder + "/";
  // The program's path has no links left in it, so "bin/../lib" is "lib" whatever the folders.
  return std::filesystem::path(path + WindowModuleFileName).lexically_normal().string();
}

LoadedWindowModule loadWindowModule() {
  const std::string path = windowModulePath(programFile(), SYLLOGRID_WINDOW_MODULE_FOLDER);
  if (path.empty() || path.front() != '/') {
    return {nullptr, "cannot find the window module: the program's own file is unknown"};
  }
  if (const std::optional<std::string> problem = sharedObjectProblem(path)) {
    return broken(path, *problem);
  }
  // Opened once and kept: SDL stays loaded until the program ends.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return broken(path, "cannot be opened: " + openingProblem(path));
  const auto entry = reinterpret_cast<WindowModuleEntry>(::dlsym(module, WindowModuleEntryName));
  if (entry == nullptr) {
    ::dlclose(module);
    return broken(path, "is not a window module");
  }
  const WindowModuleTable* table = entry();
  if (table == nullptr || table->version != WindowModuleVersion ||
      table->size != sizeof(WindowModuleTable) || table->displayAvailable == nullptr ||
      table->runTutor == nullptr) {
    ::dlclose(module);
    return broken(path, "was built for another version of syllogrid");
  }
  return {table, {}};
}

bool windowDisplayAnswers(const WindowModuleTable& module) {
  int done[2] = {-1, -1};
  if (::pipe2(done, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(done[0]);
    ::close(done[1]);
    return false;
  }
  if (child == 0) {
    // The child ends with the program, and on its own once the answer is overdue. What the
    // display's libraries say goes nowhere: the program itself says what it needs to.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::alarm(DisplayAnswerLimitMs / 1000 + 1);
    const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing >= 0) {
      for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(nothing, stream);
    }
    ::_exit(module.displayAvailable() ? 0 : 1);
  }
  ::close(done[1]);
  // The pipe's other end closes when the child ends, however it ends.
  pollfd ended = {done[0], POLLIN, 0};
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(DisplayAnswerLimitMs);
  int ready = 0;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    ready = ::poll(&ended, 1, static_cast<int>(left > 0 ? left : 0));
    if (ready >= 0 || errno != EINTR) break;
  }
  ::close(done[0]);
  if (ready <= 0) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return ready > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace syllogrid
