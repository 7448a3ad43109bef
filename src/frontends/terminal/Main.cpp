// syllogrid: the tutor on the best display it has, the SDL2 window or the terminal it was
// started from. Reads the command line, chooses the display and returns its exit status.
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "frontends/terminal/CommandLine.h"
#include "frontends/terminal/TerminalFrontEnd.h"

#if SYLLOGRID_HAS_WINDOW
#include "frontends/window/WindowFrontEnd.h"
#endif

namespace {

std::optional<std::string_view> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

syllogrid::DisplayFacts displayFacts(syllogrid::DisplayChoice choice) {
  syllogrid::DisplayFacts facts;
  facts.standardStreamsAreTerminal = ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0;
#if SYLLOGRID_HAS_WINDOW
  facts.windowBuilt = true;
  // Only "auto" needs to know; asking may open a connection to the display.
  facts.windowAvailable =
      choice == syllogrid::DisplayChoice::Auto && syllogrid::windowDisplayAvailable();
#else
  (void)choice;
#endif
  return facts;
}

int run(syllogrid::DisplayChoice choice) {
  const syllogrid::DisplayDecision decision =
      syllogrid::chooseDisplay(choice, displayFacts(choice));
  switch (decision.outcome) {
    case syllogrid::DisplayOutcome::Window:
#if SYLLOGRID_HAS_WINDOW
      return syllogrid::runWindowTutor();
#else
      break;
#endif
    case syllogrid::DisplayOutcome::Terminal:
      return syllogrid::runTerminalTutor(syllogrid::chooseColourMode(
          environment("NO_COLOR"), environment("COLORTERM"), environment("TERM")));
    case syllogrid::DisplayOutcome::Unavailable:
      break;
  }
  std::cerr << "syllogrid: " << decision.problem << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = syllogrid::parseCommandLine(arguments);
  if (const auto* error = std::get_if<syllogrid::UsageError>(&parsed)) {
    std::cerr << "syllogrid: " << error->message << "\n" << syllogrid::UsageLine << "\n";
    return 2;
  }
  const auto& line = std::get<syllogrid::CommandLine>(parsed);
  switch (line.action) {
    case syllogrid::ProgramAction::Help:
      std::cout << syllogrid::helpText();
      return std::cout.flush() ? 0 : 1;
    case syllogrid::ProgramAction::Version:
      std::cout << syllogrid::ProgramVersionLine << "\n";
      return std::cout.flush() ? 0 : 1;
    case syllogrid::ProgramAction::Run:
      break;
  }
  try {
    return run(line.display);
  } catch (const std::exception& error) {
    // The front end has given the terminal back by the time its exception gets here.
    std::cerr << "syllogrid: " << error.what() << "\n";
    return 1;
  }
}
