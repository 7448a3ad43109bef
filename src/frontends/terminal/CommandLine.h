// The command line of the `syllogrid` program, and the choice of display it leads to.
//
// Both are pure decisions: the program's main gathers the facts (the arguments, whether the
// window front end was built and has a display, whether standard input and output are a
// terminal) and acts on the outcome.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/OptionReader.h"
#include "cli/ProgramEdge.h"
#include "frontends/terminal/TerminalGraphics.h"
#include "state/Reading.h"

namespace syllogrid {

constexpr ProgramName SyllogridProgram = {"syllogrid", "[OPTION]..."};
constexpr std::string_view ProgramVersionLine = "syllogrid 2.1.0";
constexpr std::string_view UsageLine =
    "usage: syllogrid [--display=auto|window|terminal]\n"
    "                 [--graphics=auto|cells|sixel|kitty] [--seed N]\n"
    "                 [--reading traditional|boolean]\n"
    "       syllogrid --explain FORM|all [--reading traditional|boolean] [--json]\n"
    "       syllogrid -h | --help | --version";

enum class DisplayChoice { Auto, Window, Terminal };
enum class ProgramAction { Run, Help, Version, Explain };

struct CommandLine {
  ProgramAction action = ProgramAction::Run;
  DisplayChoice display = DisplayChoice::Auto;
  // How the terminal draws the diagram.
  GraphicsChoice graphics = GraphicsChoice::Auto;
  // Seeds the random source instead of the clock.
  std::optional<std::uint32_t> seed;
  Reading reading = Reading::Traditional;
  // The form to analyse instead of running the tutor ("AAA-2" in any case, or "all"), and
  // whether as JSON.
  std::string explain;
  bool json = false;
};

// Reads the arguments after the program's name (cli/OptionReader.h). Any argument it does not
// know makes the whole line an error; otherwise "--help" and then "--version" win over
// running, then "--explain", and of several "--display", "--graphics", "--seed" or "--explain"
// options the last counts. A name for "--explain" that is no form's is bad usage, and so are
// the tutor's own options ("--display", "--graphics", "--seed") with it and "--json" without
// it.
std::variant<CommandLine, UsageError> parseCommandLine(std::span<const std::string_view> arguments);

// The text "--help" prints: the usage, the options, the tutor's keys and what the letters of
// the premise menu mean.
std::string helpText();

enum class DisplayOutcome { Window, Terminal, Unavailable };

struct DisplayFacts {
  bool windowBuilt = false;
  bool windowAvailable = false;  // a graphical display is there (only asked when built)
  bool standardStreamsAreTerminal = false;
};

struct DisplayDecision {
  DisplayOutcome outcome = DisplayOutcome::Unavailable;
  // Why the chosen display cannot start, for the one line on standard error.
  std::string problem;
};

// Which display to start. "window" goes to the window whenever it was built, so that the
// window front end reports itself why it cannot open.
DisplayDecision chooseDisplay(DisplayChoice choice, const DisplayFacts& facts);

}  // namespace syllogrid
