// Parsing of the program's options and the decision between window and terminal.
#include "frontends/terminal/CommandLine.h"

#include <array>

#include "analysis/Explanation.h"
#include "cli/QuotedInput.h"

namespace syllogrid {

namespace {

// clang-format off
constexpr std::array<Named<DisplayChoice>, 3> DisplayNames = {{
    {"auto",     DisplayChoice::Auto},
    {"window",   DisplayChoice::Window},
    {"terminal", DisplayChoice::Terminal},
}};
// The names --graphics accepts. The count in the type has to grow with the rows: one too small
// does not compile.
constexpr std::array<Named<GraphicsChoice>, 4> GraphicsNames = {{
    {"auto",  GraphicsChoice::Auto},
    {"cells", GraphicsChoice::Cells},
    {"sixel", GraphicsChoice::Sixel},
    {"kitty", GraphicsChoice::Kitty},
}};
// clang-format on

}  // namespace

// Declares the options first, then reads the arguments once, and last turns the flags that were
// set into one action. An option that is not given leaves its field of the CommandLine at its
// default, and an error from the reader is returned in place of the whole result.
std::variant<CommandLine, UsageError> parseCommandLine(
    std::span<const std::string_view> arguments) {
  CommandLine line;
  bool help = false;
  bool version = false;
  OptionReader options;
  options.request("--help", help).alias("-h");
  options.request("--version", version);
  // The options of the tutor do nothing for the analysis, and are bad usage with it.
  options.commandChosenBy("--explain", "analysis", "tutor");
  options.choice("--display", "display", DisplayNames, line.display).onlyFor({"tutor"});
  options.choice("--graphics", "graphics", GraphicsNames, line.graphics).onlyFor({"tutor"});
  // The range is that of an unsigned 32-bit number, 0 to 4294967295, which the help text repeats
  // in figures.
  options.number("--seed", 0, UINT32_MAX, line.seed).onlyFor({"tutor"});
  options.choice("--reading", "reading", ReadingNames, line.reading);
  // Set beside line.explain, so that the action can be picked after reading, where help and
  // version come before it.
  bool explain = false;
  // The handler returns a message to refuse the value and nothing to accept it. It holds
  // references to line and explain, so both must outlive the call to read.
  options.option("--explain", [&](std::string_view value) -> std::optional<std::string> {
    Catalogue catalogue;
    loadCatalogue(catalogue);
    // The catalogue is searched only when the value does not ask for all forms. A name it does not
    // hold is refused here, before line.explain is set.
    if (!explainsAll(value) && !formIndexNamed(catalogue, value)) {
      return "unknown form " + quotedInput(value) + " for --explain (a name like AAA-2, or all)";
    }
    line.explain = std::string(value);
    explain = true;
    return std::nullopt;
  });
  options.flag("--json", line.json);
  options.needs("--json", "--explain");
  // Checked before the flags are looked at, so bad usage yields an error and no action.
  if (std::optional<UsageError> error = options.read(arguments)) return *error;
  // The order ranks the requests: with both help and version set the action is Help, and either of
  // them outranks an analysis. With none of the three set, line.action keeps its default.
  if (help) {
    line.action = ProgramAction::Help;
  } else if (version) {
    line.action = ProgramAction::Version;
  } else if (explain) {
    line.action = ProgramAction::Explain;
  }
  return line;
}

// The text is fixed apart from its first line, UsageLine. The choices, defaults and seed range in
// it are written by hand, so a change to the tables or options above has to be repeated here.
std::string helpText() {
  std::string text(UsageLine);
  text +=
      "\n"
      "\n"
      "A keyboard-driven tutor for categorical syllogisms and their Venn diagrams.\n"
      "\n"
      "  --display=auto      the window when there is a graphical display, else this\n"
      "                      terminal\n"
      "  --display=window    the window\n"
      "  --display=terminal  this terminal (80x25 or larger)\n"
      "  --graphics=auto     in a terminal, the diagram in real pixels where the\n"
      "                      terminal draws sixel or kitty images (it is asked), else\n"
      "                      in text cells\n"
      "  --graphics=cells    the diagram in text cells\n"
      "  --graphics=sixel    the diagram as a sixel image\n"
      "  --graphics=kitty    the diagram as a kitty graphics protocol image\n"
      "  --seed N            the same questions for the same N (0 to 4294967295)\n"
      "  --reading traditional|boolean\n"
      "                      traditional (the default): every term names something,\n"
      "                      so a universal premise also marks what exists; boolean:\n"
      "                      no term need name anything, no such marks, and AAI-1 and\n"
      "                      the like commit the existential fallacy\n"
      "  --explain FORM|all  print the analysis of a form (such as AAA-2) or of all\n"
      "                      256, and exit: whether it is valid, its classical name or\n"
      "                      every rule it breaks, and a counterexample in everyday\n"
      "                      classes\n"
      "  --json              with --explain: one JSON object per form, one per line\n"
      "  -h, --help          show this help\n"
      "  --version           show the version\n"
      "\n"
      "Keys: A to P enter a premise, S starts over, R reviews all 64 diagrams (Space\n"
      "for the next, S to stop), T asks a test question (answer V valid or I invalid),\n"
      "Q quits.\n"
      "\n"
      "Each premise letter names a statement about S, M and P: A=MaP is \"All M are P\",\n"
      "E=MeP \"No M are P\", C=MiP \"Some M are P\", G=MoP \"Some M are not P\".\n"
      "Letters A to H give the major premise (M and P), I to P the minor (M and S).\n";
  return text;
}

// Decides from the given facts alone and opens nothing itself. A display named outright is granted
// or refused with a reason, never swapped for the other; only Auto falls back from one to the
// other.
DisplayDecision chooseDisplay(DisplayChoice choice, const DisplayFacts& facts) {
  switch (choice) {
    case DisplayChoice::Window:
      // Only the build is checked here, not windowAvailable: with a window built in but no display
      // available, the outcome is still Window, whereas Auto would go on to the terminal.
      if (facts.windowBuilt) return {DisplayOutcome::Window, {}};
      return {DisplayOutcome::Unavailable, "this syllogrid was built without the window display"};
    case DisplayChoice::Terminal:
      if (facts.standardStreamsAreTerminal) return {DisplayOutcome::Terminal, {}};
      return {DisplayOutcome::Unavailable,
              "--display=terminal needs a terminal on standard input and output"};
    // The other two cases return on both paths, so the code after the switch serves Auto.
    case DisplayChoice::Auto:
      break;
  }
  // The window comes first, so a program started from a terminal on a graphical desktop opens the
  // window when one is built in.
  if (facts.windowBuilt && facts.windowAvailable) return {DisplayOutcome::Window, {}};
  if (facts.standardStreamsAreTerminal) return {DisplayOutcome::Terminal, {}};
  // The reason names a graphical display only where the build could use one; otherwise a terminal
  // is the sole remedy offered.
  return {DisplayOutcome::Unavailable,
          facts.windowBuilt ? "needs a graphical display or a terminal on standard input and output"
                            : "needs a terminal on standard input and output"};
}

}  // namespace syllogrid
