// syllogrid-window-test: the tutor in a window and nothing else, with a fixed seed and a
// reading when asked. The window's tests and its idle measurement run it without the rest of
// the program.
#include <cstdint>
#include <string_view>
#include <vector>

#include "cli/OptionReader.h"
#include "cli/ProgramEdge.h"
#include "frontends/window/WindowFrontEnd.h"

namespace {

constexpr syllogrid::ProgramName Program = {"syllogrid-window-test", "[--seed N] [--reading R]"};

constexpr std::string_view Help =
    "usage: syllogrid-window-test [--seed N] [--reading R]\n"
    "\n"
    "The tutor in an SDL2 window alone, for the window's tests and measurements.\n"
    "\n"
    "  --seed N     seed the random source with N (0 to 4294967295) instead of the clock\n"
    "  --reading R  traditional (the default) or boolean, as syllogrid --reading\n"
    "  --help       show this help\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  syllogrid::TutorOptions options;
  bool help = false;
  syllogrid::OptionReader reader;
  reader.request("--help", help).alias("-h");
  reader.number("--seed", 0, UINT32_MAX, options.seed);
  reader.choice("--reading", "reading", syllogrid::ReadingNames, options.reading);
  if (auto error = reader.read(arguments)) return syllogrid::reportUsageError(Program, *error);
  if (help) return syllogrid::writeOut(Help);
  return syllogrid::runWindowTutor(options);
}
