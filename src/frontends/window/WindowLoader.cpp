// Finds and opens the window module beside the running program.
#include "frontends/window/WindowLoader.h"

#include <dlfcn.h>
#include <unistd.h>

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
  if (path.empty() || path.front() != '/') return nullptr;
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
