// Finds and opens the window module beside the running program.
#include "frontends/window/WindowLoader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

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

// Whether the file at `path` is a whole shared object of this machine's kind: a regular file
// with an ELF header like the program's own, whose program headers and loaded segments all lie
// inside it. The loader maps a file that is cut short (an interrupted copy, say) and the
// program would then die of a bus error when it touches the missing part.
bool wholeSharedObject(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  bool whole = false;
  struct stat facts {};
  ElfW(Ehdr) header{};
  if (::fstat(file, &facts) == 0 && S_ISREG(facts.st_mode) &&
      readAt(file, &header, sizeof header, 0) &&
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
      header.e_ident[EI_CLASS] == (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) &&
      header.e_type == ET_DYN && header.e_phentsize == sizeof(ElfW(Phdr))) {
    const auto size = static_cast<std::uint64_t>(facts.st_size);
    whole =
        header.e_phoff <= size && header.e_phnum <= (size - header.e_phoff) / sizeof(ElfW(Phdr));
    for (unsigned i = 0; whole && i < header.e_phnum; ++i) {
      ElfW(Phdr) segment{};
      whole = readAt(file, &segment, sizeof segment,
                     static_cast<off_t>(header.e_phoff + i * sizeof(ElfW(Phdr)))) &&
              (segment.p_type != PT_LOAD ||
               (segment.p_offset <= size && segment.p_filesz <= size - segment.p_offset));
    }
  }
  ::close(file);
  return whole;
}

}  // namespace

std::string windowModulePath(const std::string& programPath, const std::string& relativeFolder) {
  const std::size_t slash = programPath.rfind('/');
  if (slash == std::string::npos) return {};
  std::string path = programPath.substr(0, slash + 1);
  if (!relativeFolder.empty()) path += relativeFolder + "/";
  return path + WindowModuleFileName;
}

const WindowModuleTable* loadWindowModule() {
  const std::string path = windowModulePath(programFile(), SYLLOGRID_WINDOW_MODULE_FOLDER);
  if (path.empty() || path.front() != '/' || !wholeSharedObject(path)) return nullptr;
  // Opened once and kept: SDL stays loaded until the program ends.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return nullptr;
  const auto entry = reinterpret_cast<WindowModuleEntry>(::dlsym(module, WindowModuleEntryName));
  const WindowModuleTable* table = entry != nullptr ? entry() : nullptr;
  if (table == nullptr || table->version != WindowModuleVersion ||
      table->size != sizeof(WindowModuleTable) || table->displayAvailable == nullptr ||
      table->runTutor == nullptr) {
    ::dlclose(module);
    return nullptr;
  }
  return table;
}

}  // namespace syllogrid
