// syllogrid-window-test: the tutor in a window and nothing else, with a fixed seed when asked.
// The window's tests and its idle measurement run it without the rest of the program.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "frontends/window/RunWindowTutor.h"

int main(int argc, char** argv) {
  syllogrid::TutorOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--seed" && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long long seed = std::strtoull(argv[++i], &end, 10);
      if (*argv[i] == '\0' || *end != '\0' || seed > 0xFFFFFFFFULL) {
        std::fprintf(stderr, "syllogrid-window-test: bad seed '%s'\n", argv[i]);
        return 2;
      }
      options.seed = static_cast<std::uint32_t>(seed);
    } else {
      std::fprintf(stderr, "usage: syllogrid-window-test [--seed N]\n");
      return 2;
    }
  }
  return syllogrid::runWindowTutor(options);
}
