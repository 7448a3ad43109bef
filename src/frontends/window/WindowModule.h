// What the window module and the program that opens it share: the one entry point the module
// exports, the table of functions it hands back, and the facts both read before SDL starts.
// Nothing of SDL shows through this header, so the program can include it without SDL.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/Tutor.h"

namespace syllogrid {

// The module's file name, in the program's library folder.
constexpr const char* WindowModuleFileName = "syllogrid-window.so";
// The name of the entry point the module exports (with C linkage).
constexpr const char* WindowModuleEntryName = "syllogridWindowModule";
// Grows whenever the table below changes, so that a program never calls a module built for
// another version of it.
constexpr unsigned WindowModuleVersion = 3;

// The program the window belongs to, as its messages name it.
constexpr std::string_view WindowProgramName = "syllogrid";

// The line the window gives when there is no display for it.
constexpr const char* NoDisplayMessage =
    "no graphical display for the window (DISPLAY and WAYLAND_DISPLAY name none)";

// The tutor's options as the table hands them over: plain values only, since the program and
// the module each carry a C++ library of their own. A new option of the tutor is a new field
// here, with its value as TutorOptions has it, and a new version above.
struct WindowTutorOptions {
  // With hasSeed, the random source is seeded with seed instead of the clock.
  bool hasSeed = false;
  std::uint32_t seed = 0;
  // The Reading's number.
  std::uint8_t reading = 0;
};

// The two ways across: the program hands its options over, the module takes them back.
inline WindowTutorOptions plainWindowOptions(const TutorOptions& options) {
  return {options.seed.has_value(), options.seed.value_or(0),
          static_cast<std::uint8_t>(options.reading)};
}
inline TutorOptions tutorOptionsOf(const WindowTutorOptions& plain) {
  TutorOptions options;
  if (plain.hasSeed) options.seed = plain.seed;
  options.reading = static_cast<Reading>(plain.reading);
  return options;
}

struct WindowModuleTable {
  unsigned version;
  unsigned size;  // sizeof(WindowModuleTable) as the module was built
  bool (*displayAvailable)();
  // Runs the tutor in the window and returns the program's exit status.
  int (*runTutor)(const WindowTutorOptions* options);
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
