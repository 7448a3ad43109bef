// Parsing of the program's options and the decision between window and terminal.
#include "frontends/terminal/CommandLine.h"

#include <array>
#include <optional>

#include "screen/OptionValues.h"
#include "screen/QuotedInput.h"

namespace syllogrid {

namespace {

struct DisplayName {
  std::string_view name;
  DisplayChoice choice = DisplayChoice::Auto;
};

// clang-format off
constexpr std::array<DisplayName, 3> DisplayNames = {{
    {"auto",     DisplayChoice::Auto},
    {"window",   DisplayChoice::Window},
    {"terminal", DisplayChoice::Terminal},
}};
// clang-format on

std::optional<DisplayChoice> displayNamed(std::string_view name) {
  for (const DisplayName& entry : DisplayNames) {
    if (entry.name == name) return entry.choice;
  }
  return std::nullopt;
}

UsageError badDisplay(std::string_view name) {
  return UsageError{"unknown display " + quotedInput(name) + " (choose auto, window or terminal)"};
}

}  // namespace

std::variant<CommandLine, UsageError> parseCommandLine(
    std::span<const std::string_view> arguments) {
  CommandLine line;
  bool help = false;
  bool version = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    constexpr std::string_view DisplayPrefix = "--display=";
    constexpr std::string_view SeedPrefix = "--seed=";
    if (argument == "--help" || argument == "-h") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument.starts_with(DisplayPrefix)) {
      const std::string_view name = argument.substr(DisplayPrefix.size());
      const std::optional<DisplayChoice> choice = displayNamed(name);
      if (!choice) return badDisplay(name);
      line.display = *choice;
    } else if (argument == "--display") {
      if (i + 1 >= arguments.size()) return UsageError{"missing value for --display"};
      const std::string_view name = arguments[++i];
      const std::optional<DisplayChoice> choice = displayNamed(name);
      if (!choice) return badDisplay(name);
      line.display = *choice;
    } else if (argument == "--seed" || argument.starts_with(SeedPrefix)) {
      std::string_view text;
      if (argument == "--seed") {
        if (i + 1 >= arguments.size()) return UsageError{"missing value for --seed"};
        text = arguments[++i];
      } else {
        text = argument.substr(SeedPrefix.size());
      }
      line.seed = parseSeed(text);
      if (!line.seed) {
        return UsageError{"bad number for --seed: " + quotedInput(text) + " (0 to 4294967295)"};
      }
    } else {
      return UsageError{"unknown option " + quotedInput(argument)};
    }
  }
  if (help) {
    line.action = ProgramAction::Help;
  } else if (version) {
    line.action = ProgramAction::Version;
  }
  return line;
}

std::string helpText() {
  std::string text(UsageLine);
  text +=
      "\n"
      "\n"
      "A keyboard-driven tutor for categorical syllogisms and their Venn diagrams.\n"
      "\n"
      "  --display=auto      the window when there is a graphical display, else this terminal\n"
      "  --display=window    the window\n"
      "  --display=terminal  this terminal (80x25 or larger)\n"
      "  --seed N            the same questions for the same N (0 to 4294967295)\n"
      "  --help              show this help\n"
      "  --version           show the version\n"
      "\n"
      "Keys: A to P enter a premise, S starts over, R reviews all 64 diagrams (Space for the\n"
      "next, S to stop), T asks a test question (answer V valid or I invalid), Q quits.\n"
      "\n"
      "Each premise letter names a statement about S, M and P: A=MaP is \"All M are P\",\n"
      "E=MeP \"No M are P\", C=MiP \"Some M are P\", G=MoP \"Some M are not P\".\n"
      "Letters A to H give the major premise (M and P), I to P the minor one (M and S).\n";
  return text;
}

DisplayDecision chooseDisplay(DisplayChoice choice, const DisplayFacts& facts) {
  switch (choice) {
    case DisplayChoice::Window:
      if (facts.windowBuilt) return {DisplayOutcome::Window, {}};
      return {DisplayOutcome::Unavailable, "this syllogrid was built without the window display"};
    case DisplayChoice::Terminal:
      if (facts.standardStreamsAreTerminal) return {DisplayOutcome::Terminal, {}};
      return {DisplayOutcome::Unavailable,
              "--display=terminal needs a terminal on standard input and output"};
    case DisplayChoice::Auto:
      break;
  }
  if (facts.windowBuilt && facts.windowAvailable) return {DisplayOutcome::Window, {}};
  if (facts.standardStreamsAreTerminal) return {DisplayOutcome::Terminal, {}};
  return {DisplayOutcome::Unavailable,
          facts.windowBuilt ? "needs a graphical display or a terminal on standard input and output"
                            : "needs a terminal on standard input and output"};
}

}  // namespace syllogrid
