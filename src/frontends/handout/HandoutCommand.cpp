// Parsing of syllogrid-handout's command line.
#include "frontends/handout/HandoutCommand.h"

#include <array>

#include "frontends/handout/HandoutContent.h"

namespace syllogrid {

// Turns the command line into one of four results: a filled HandoutCommand, a help request, a
// version request or a usage error. Tables of accepted words and the fields of a default-built
// command are registered with an option reader, which then goes through the arguments once. What
// the reader cannot settle alone, the ink and the default file name, is worked out after it
// succeeds. The help text spells out limits and defaults by hand, such as "1 to 100 (10)", so it
// must change along with the constants in the headers.
const std::string_view HandoutHelp = R"(
Writes a PDF to print for a class, made of the tutor's own pictures and words.

  review      all 64 diagrams of the review, in its order, six to a page, each
              with its two premises and its number
  worksheet   test questions as test mode asks them, each with its three
              statements, the empty circles to shade and boxes to tick; then an
              answer key with each question's diagram, its verdict and the
              fallacies of an invalid form, and in the textbooks' words its
              classical name or every rule it breaks, with a counterexample for
              an invalid form, as syllogrid --explain gives them
  forms       all 256 forms, four to a page, each with the diagram of its
              premises, its verdict, its classical name or the rules it breaks,
              and a counterexample

Options:
  --output FILE      the PDF to write (syllogrid-review.pdf,
                     syllogrid-worksheet.pdf or syllogrid-forms.pdf)
  --paper a4|letter  the paper to lay the pages out for (a4)
  --ink              print the pictures black on white instead of in the
                     tutor's colours
  --questions N      worksheet: the number of questions, 1 to 100 (10)
  --seed N           worksheet: seed the random source with N (0 to
                     4294967295), so that the questions are those of
                     syllogrid-snap --seed N; without it a seed is chosen, and
                     the worksheet names it
  --hide-forms       worksheet: leave the forms' names off the questions, for
                     the students to work out; the answer key still names them
  --reading R        judge and draw under the reading R, as syllogrid --reading
                     does: traditional (the default), or boolean, under which
                     no term need name anything, the diagrams have no marks of
                     existential import and the footer says "Boolean reading"
  -h, --help         print this help
  --version          print the version

The file is written whole or not at all. Bad usage ends with status 2, a file
that cannot be written with status 1.
)";

namespace {

// clang-format off
constexpr std::array<Named<HandoutKind>, 3> HandoutKinds = {{
    {"review",    HandoutKind::Review},
    {"worksheet", HandoutKind::Worksheet},
    {"forms",     HandoutKind::Forms},
}};

// HandoutUsage and HandoutHelp list these words too, so a new paper has to be added in all three
// places.
constexpr std::array<Named<Paper>, 2> PaperNames = {{
    {"a4",     Paper::A4},
    {"letter", Paper::Letter},
}};
// clang-format on

}  // namespace

ParsedHandoutCommand parseHandoutCommand(const std::vector<std::string_view>& arguments) {
  HandoutCommand command;
  bool help = false;
  bool version = false;
  bool ink = false;
  OptionReader reader;
  reader.request("--help", help).alias("-h");
  reader.request("--version", version);
  reader.command("handout", HandoutKinds, command.kind);
  reader.fileName("--output", command.outputPath);
  reader.choice("--paper", "paper", PaperNames, command.style.paper);
  // Read into a bool because the style holds an Ink value, which is set from it once reading has
  // succeeded.
  reader.flag("--ink", ink);
  // The upper limit is the one makeWorksheet asserts. The word given to onlyFor has to match the
  // spelling in HandoutKinds.
  reader.number("--questions", 1, MaxWorksheetQuestions, command.questions).onlyFor({"worksheet"});
  // The seed stays an empty optional when the option is absent, which keeps "--seed 0" distinct
  // from no seed.
  reader.number("--seed", 0, UINT32_MAX, command.seed).onlyFor({"worksheet"});
  reader.flag("--hide-forms", command.hideForms).onlyFor({"worksheet"});
  reader.choice("--reading", "reading", ReadingNames, command.reading);
  // An error outranks help and version, and the half-filled command is dropped with it.
  if (std::optional<UsageError> error = reader.read(arguments)) return *error;
  if (help) return HelpRequest{};
  if (version) return VersionRequest{};
  if (ink) command.style.ink = Ink::Black;
  // This waits for the reading to end because the name depends on the kind: "worksheet --seed 7"
  // leaves the path empty and gets syllogrid-worksheet.pdf. A kind added to the enumeration would
  // fall through to the forms name.
  if (command.outputPath.empty()) {
    command.outputPath = command.kind == HandoutKind::Review      ? "syllogrid-review.pdf"
                         : command.kind == HandoutKind::Worksheet ? "syllogrid-worksheet.pdf"
                                                                  : "syllogrid-forms.pdf";
  }
  return command;
}

}  // namespace syllogrid
