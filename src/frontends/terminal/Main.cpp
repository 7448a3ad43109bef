// syllogrid: the tutor on the best display it has, the SDL2 window or the terminal it was
// started from. Reads the command line, chooses the display and returns its exit status. The
// window is opened from its module only when it may be used, so the terminal never loads SDL.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "frontends/terminal/CommandLine.h"
#include "frontends/terminal/TerminalFrontEnd.h"
#include "frontends/terminal/TerminalKind.h"

#if SYLLOGRID_HAS_WINDOW
#include "frontends/window/WindowLoader.h"
#endif

namespace {

// Writes the parts to `stream` and flushes it; returns whether everything went out. The
// program uses C's streams rather than C++'s, whose set-up at start-up costs time and memory.
bool say(std::FILE* stream, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) {
    if (std::fwrite(part.data(), 1, part.size(), stream) != part.size()) return false;
  }
  return std::fflush(stream) == 0;
}

std::optional<std::string_view> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

#if SYLLOGRID_HAS_WINDOW
// The window module, opened at most once; null when it is missing or broken.
const syllogrid::WindowModuleTable* windowModule() {
  static const syllogrid::WindowModuleTable* const module = syllogrid::loadWindowModule();
  return module;
}
#endif

syllogrid::DisplayFacts displayFacts(syllogrid::DisplayChoice choice) {
  syllogrid::DisplayFacts facts;
  facts.standardStreamsAreTerminal = ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0;
#if SYLLOGRID_HAS_WINDOW
  facts.windowBuilt = true;
  // Only "auto" needs to know; asking opens the module and may open a connection to the
  // display, so it is not asked where no variable names a display.
  if (choice == syllogrid::DisplayChoice::Auto && syllogrid::displayMayBeThere()) {
    const syllogrid::WindowModuleTable* module = windowModule();
    facts.windowAvailable = module != nullptr && module->displayAvailable();
  }
#else
  (void)choice;
#endif
  return facts;
}

// Runs the tutor in the terminal it was started from, unless that terminal cannot show it:
// then one line says why, and nothing is written to the terminal.
int runInTerminal(const syllogrid::TutorOptions& options) {
  const std::optional<std::string_view> term = environment("TERM");
  if (const std::optional<std::string> problem = syllogrid::terminalProblem(term)) {
    say(stderr, {"syllogrid: ", *problem, "\n"});
    return 1;
  }
  return syllogrid::runTerminalTutor(
      syllogrid::chooseColourMode(environment("NO_COLOR"), environment("COLORTERM"), term),
      syllogrid::choosePictureStyle(environment("LC_ALL"), environment("LC_CTYPE"),
                                    environment("LANG"), term),
      options);
}

int run(const syllogrid::CommandLine& line) {
  const syllogrid::DisplayDecision decision =
      syllogrid::chooseDisplay(line.display, displayFacts(line.display));
  const syllogrid::TutorOptions options{line.seed};
  switch (decision.outcome) {
    case syllogrid::DisplayOutcome::Window:
#if SYLLOGRID_HAS_WINDOW
      if (const syllogrid::WindowModuleTable* module = windowModule()) {
        return module->runTutor(options.seed.has_value(), options.seed.value_or(0),
                                static_cast<unsigned>(options.reading));
      }
      say(stderr, {"syllogrid: ", syllogrid::NoDisplayMessage, "\n"});
      return 1;
#else
      break;
#endif
    case syllogrid::DisplayOutcome::Terminal:
      return runInTerminal(options);
    case syllogrid::DisplayOutcome::Unavailable:
      break;
  }
  say(stderr, {"syllogrid: ", decision.problem, "\n"});
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = syllogrid::parseCommandLine(arguments);
  if (const auto* error = std::get_if<syllogrid::UsageError>(&parsed)) {
    say(stderr, {"syllogrid: ", error->message, "\n", syllogrid::UsageLine, "\n"});
    return 2;
  }
  const auto& line = std::get<syllogrid::CommandLine>(parsed);
  switch (line.action) {
    case syllogrid::ProgramAction::Help:
      return say(stdout, {syllogrid::helpText()}) ? 0 : 1;
    case syllogrid::ProgramAction::Version:
      return say(stdout, {syllogrid::ProgramVersionLine, "\n"}) ? 0 : 1;
    case syllogrid::ProgramAction::Run:
      break;
  }
  try {
    return run(line);
  } catch (const std::exception& error) {
    // The front end has given the terminal back by the time its exception gets here.
    say(stderr, {"syllogrid: ", error.what(), "\n"});
    return 1;
  }
}
