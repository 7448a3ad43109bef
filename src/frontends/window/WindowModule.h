// What the window module and the program that opens it share: the one entry point the module
// exports, the table of functions it hands back, and the facts both read before SDL starts.
// Nothing of SDL shows through this header, so the program can include it without SDL.
#pragma once

#include <cstdlib>

namespace syllogrid {

// The module's file name, in the program's library folder.
constexpr const char* WindowModuleFileName = "syllogrid-window.so";
// The name of the entry point the module exports (with C linkage).
constexpr const char* WindowModuleEntryName = "syllogridWindowModule";
// Grows whenever the table below changes, so that a program never calls a module built for
// another version of it.
constexpr unsigned WindowModuleVersion = 3;

// The line the window gives when there is no display for it; a module that is missing or
// cannot be opened gives the same.
constexpr const char* NoDisplayMessage =
    "no graphical display for the window (DISPLAY and WAYLAND_DISPLAY name none)";

struct WindowModuleTable {
  unsigned version;
  unsigned size;  // sizeof(WindowModuleTable) as the module was built
  bool (*displayAvailable)();
  // Runs the tutor in the window; with hasSeed, the random source is seeded with seed. The
  // reading is its number (0 traditional, 1 Boolean).
  int (*runTutor)(bool hasSeed, unsigned seed, unsigned reading);
};

using WindowModuleEntry = const WindowModuleTable* (*)();

// Which of the environment variables that name a display are set (and not empty).
struct DisplayVariables {
  bool videoDriver = false;  // SDL_VIDEODRIVER
  bool x11 = false;          // DISPLAY
  bool wayland = false;      // WAYLAND_DISPLAY
};

inline DisplayVariables displayVariables() {
  const auto isSet = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return {isSet("SDL_VIDEODRIVER"), isSet("DISPLAY"), isSet("WAYLAND_DISPLAY")};
}

// Whether there may be a display to try. On X11 and Wayland systems one of the variables must
// name it; elsewhere only SDL can tell.
inline bool displayMayBeThere() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
  const DisplayVariables named = displayVariables();
  return named.videoDriver || named.x11 || named.wayland;
#else
  return true;
#endif
}

}  // namespace syllogrid
