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

constexpr syllogrid::ProgramName Program = {"syllogrid-window-test", "[OPTION]..."};

constexpr std::string_view Help =
    "usage: syllogrid-window-test [--seed N] [--reading R]\n"
    "       syllogrid-window-test -h | --help | --version\n"
    "\n"
    "The tutor in an SDL2 window alone, for the window's tests and measurements.\n"
    "\n"
    "  --seed N     seed the random source with N (0 to 4294967295) instead of the\n"
    "               clock\n"
    "  --reading R  traditional (the default) or boolean, as syllogrid --reading\n"
    "  -h, --help   show this help\n"
    "  --version    show the version\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  syllogrid::TutorOptions options;
  bool help = false;
  bool version = false;
  syllogrid::OptionReader reader;
  reader.request("--help", help).alias("-h");
  reader.request("--version", version);
  reader.number("--seed", 0, UINT32_MAX, options.seed);
  reader.choice("--reading", "reading", syllogrid::ReadingNames, options.reading);
  if (auto error = reader.read(arguments)) return syllogrid::reportUsageError(Program, *error);
  if (help) return syllogrid::writeOut(Program.name, Help);
  if (version)
    return syllogrid::writeOut(Program.name, "syllogrid-window-test " SYLLOGRID_VERSION "\n");
  return syllogrid::runWindowTutor(options);
}
