// syllogrid: the tutor on the best display it has, the SDL2 window or the terminal it was
// started from. Reads the command line, chooses the display and returns its exit status. The
// window is opened from its module only when it may be used, so the terminal never loads SDL.
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Explanation.h"
#include "frontends/terminal/CommandLine.h"
#include "frontends/terminal/TerminalFrontEnd.h"
#include "frontends/terminal/TerminalKind.h"
#include "frontends/terminal/TerminalStyle.h"

#if SYLLOGRID_HAS_WINDOW
#include "frontends/window/WindowLoader.h"
#endif

namespace {

using syllogrid::SyllogridProgram;

std::optional<std::string_view> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

#if SYLLOGRID_HAS_WINDOW
// The window module, opened at most once; without a table when it is missing or broken.
const syllogrid::LoadedWindowModule& windowModule() {
  static const syllogrid::LoadedWindowModule module = syllogrid::loadWindowModule();
  return module;
}
#endif

syllogrid::DisplayFacts displayFacts(syllogrid::DisplayChoice choice) {
  syllogrid::DisplayFacts facts;
  facts.standardStreamsAreTerminal = ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0;
#if SYLLOGRID_HAS_WINDOW
  facts.windowBuilt = true;
  // Only "auto" needs to know; asking opens the module and may open a connection to the
  // display, so it is not asked where no variable names a display. A display that does not
  // answer within a few seconds is not there.
  if (choice == syllogrid::DisplayChoice::Auto && syllogrid::displayMayBeThere()) {
    const syllogrid::LoadedWindowModule& module = windowModule();
    facts.windowAvailable =
        module.table != nullptr && syllogrid::windowDisplayAnswers(*module.table);
  }
#else
  (void)choice;
#endif
  return facts;
}

// Runs the tutor in the terminal it was started from, unless that terminal cannot show it:
// then one line says why, and nothing is written to the terminal.
int runInTerminal(const syllogrid::TutorOptions& options, syllogrid::GraphicsChoice graphics) {
  const std::optional<std::string_view> term = environment("TERM");
  if (const std::optional<std::string> problem = syllogrid::terminalProblem(term)) {
    syllogrid::reportProblem(SyllogridProgram.name, *problem);
    return syllogrid::FailureStatus;
  }
  syllogrid::TerminalSettings settings;
  settings.colours =
      syllogrid::chooseColourMode(environment("NO_COLOR"), environment("COLORTERM"), term);
  settings.symbols = syllogrid::chooseSymbolSet(environment("LC_ALL"), environment("LC_CTYPE"),
                                                environment("LANG"), term);
  settings.graphics = graphics;
  settings.graphicsFacts = syllogrid::graphicsFactsFor(environment("TMUX"), environment("STY"),
                                                       term, environment("NO_COLOR"));
  return syllogrid::runTerminalTutor(settings, options);
}

// Prints the analysis that --explain asks for. The text keeps to ASCII where the locale is
// not UTF-8, as the terminal's pictures do; JSON is UTF-8 by definition.
int explain(const syllogrid::CommandLine& line) {
  const syllogrid::TextCharacters characters =
      syllogrid::localeIsUtf8(environment("LC_ALL"), environment("LC_CTYPE"), environment("LANG"))
          ? syllogrid::TextCharacters::Unicode
          : syllogrid::TextCharacters::Ascii;
  const syllogrid::ExplanationFormat format =
      line.json ? syllogrid::ExplanationFormat::Json : syllogrid::ExplanationFormat::Text;
  // The name was checked as the command line was read.
  return syllogrid::writeOut(
      SyllogridProgram.name,
      syllogrid::explainForms(line.explain, line.reading, format, characters).value_or(""));
}

int run(const syllogrid::CommandLine& line) {
  const syllogrid::DisplayDecision decision =
      syllogrid::chooseDisplay(line.display, displayFacts(line.display));
  const syllogrid::TutorOptions options{line.seed, line.reading};
  switch (decision.outcome) {
    case syllogrid::DisplayOutcome::Window:
#if SYLLOGRID_HAS_WINDOW
      if (const syllogrid::WindowModuleTable* module = windowModule().table) {
        const syllogrid::WindowTutorOptions plain = syllogrid::plainWindowOptions(options);
        return module->runTutor(&plain);
      }
      syllogrid::reportProblem(SyllogridProgram.name, windowModule().problem);
      return syllogrid::FailureStatus;
#else
      break;
#endif
    case syllogrid::DisplayOutcome::Terminal:
      return runInTerminal(options, line.graphics);
    case syllogrid::DisplayOutcome::Unavailable:
      break;
  }
  syllogrid::reportProblem(SyllogridProgram.name, decision.problem);
  return syllogrid::FailureStatus;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = syllogrid::parseCommandLine(arguments);
  if (const auto* error = std::get_if<syllogrid::UsageError>(&parsed)) {
    return syllogrid::reportUsageError(SyllogridProgram, *error);
  }
  const auto& line = std::get<syllogrid::CommandLine>(parsed);
  switch (line.action) {
    case syllogrid::ProgramAction::Help:
      return syllogrid::writeOut(SyllogridProgram.name, syllogrid::helpText());
    case syllogrid::ProgramAction::Version:
      return syllogrid::writeOut(SyllogridProgram.name,
                                 std::string(syllogrid::ProgramVersionLine) + "\n");
    case syllogrid::ProgramAction::Explain:
      return explain(line);
    case syllogrid::ProgramAction::Run:
      break;
  }
  // The front end has given the terminal back by the time an exception gets here.
  return syllogrid::runAtEdge(SyllogridProgram.name, [&] { return run(line); });
}
