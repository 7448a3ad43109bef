// Parsing of syllogrid-handout's command line.
#include "frontends/handout/HandoutCommand.h"

#include <cstdio>

#include "frontends/handout/HandoutContent.h"
#include "screen/OptionValues.h"

namespace syllogrid {

const std::string_view HandoutHelp = R"(
Writes a PDF to print for a class, made from the tutor's own pictures and words.

  review      all 64 diagrams of the review, in its order, six to a page, each with its
              two premises and its number
  worksheet   test questions as test mode asks them, each with its three statements, the
              empty circles to shade and boxes to tick; then an answer key with each
              question's diagram, its verdict and the fallacies of an invalid form, and in
              the textbooks' words its classical name or every rule it breaks, with a
              counterexample for an invalid form, as syllogrid --explain gives them
  forms       all 256 forms, four to a page, each with the diagram of its premises, its
              verdict, its classical name or the rules it breaks, and a counterexample

Options:
  --output FILE      the PDF to write (syllogrid-review.pdf, syllogrid-worksheet.pdf or
                     syllogrid-forms.pdf)
  --paper a4|letter  the paper to lay the pages out for (a4)
  --ink              print the pictures black on white instead of in the tutor's colours
  --questions N      worksheet: the number of questions, 1 to 100 (10)
  --seed N           worksheet: seed the random source with N (0 to 4294967295), so that
                     the questions are those of syllogrid-snap --seed N; without it a seed
                     is chosen, and the worksheet names it
  --hide-forms       worksheet: leave the forms' names off the questions, for the students
                     to work out; the answer key still names them
  --help             print this help
  --version          print the version

The file is written whole or not at all. Bad usage ends with status 2, a file that cannot
be written with status 1.
)";

namespace {

// Quotes a text of the command line for a message, its control characters escaped, so that
// the message stays on one line.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

UsageError usageError(const std::string& problem) {
  return UsageError{problem + " (see syllogrid-handout --help)"};
}

}  // namespace

ParsedHandoutCommand parseHandoutCommand(const std::vector<std::string_view>& arguments) {
  HandoutCommand command;
  std::optional<HandoutKind> kind;
  bool questionsGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const SplitArgument split = splitArgument(arguments[i]);
    const std::string_view argument = split.name;
    const std::optional<std::string_view> inlineValue = split.inlineValue;
    const bool takesValue = argument == "--output" || argument == "--paper" ||
                            argument == "--questions" || argument == "--seed";
    std::string_view value;
    if (takesValue) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < arguments.size()) {
        value = arguments[++i];
      } else {
        return usageError("missing value for " + std::string(argument));
      }
    } else if (inlineValue) {
      if (argument == "--ink" || argument == "--hide-forms" || argument == "--help" ||
          argument == "--version") {
        return usageError(std::string(argument) + " takes no value");
      }
      return usageError("unknown option " + quoted(arguments[i]));
    }

    if (argument == "--help" || argument == "-h") return HelpRequest{};
    if (argument == "--version") return VersionRequest{};
    if (argument == "--ink") {
      command.style.ink = Ink::Black;
    } else if (argument == "--hide-forms") {
      command.hideForms = true;
    } else if (argument == "--output") {
      if (value.empty()) return usageError("empty file name for --output");
      command.outputPath = std::string(value);
    } else if (argument == "--paper") {
      if (value == "a4") {
        command.style.paper = Paper::A4;
      } else if (value == "letter") {
        command.style.paper = Paper::Letter;
      } else {
        return usageError("unknown paper " + quoted(value) + " for --paper (a4 or letter)");
      }
    } else if (argument == "--questions") {
      const auto count = parseWholeNumber(value, 1, MaxWorksheetQuestions);
      if (!count) return usageError("bad number for --questions: " + quoted(value) + " (1 to 100)");
      command.questions = static_cast<int>(*count);
      questionsGiven = true;
    } else if (argument == "--seed") {
      command.seed = parseSeed(value);
      if (!command.seed) {
        return usageError("bad number for --seed: " + quoted(value) + " (0 to 4294967295)");
      }
    } else if (argument.rfind("-", 0) == 0 && argument.size() > 1) {
      return usageError("unknown option " + quoted(arguments[i]));
    } else if (kind) {
      return usageError("unexpected argument " + quoted(argument));
    } else if (argument == "review") {
      kind = HandoutKind::Review;
    } else if (argument == "worksheet") {
      kind = HandoutKind::Worksheet;
    } else if (argument == "forms") {
      kind = HandoutKind::Forms;
    } else {
      return usageError("unknown handout " + quoted(argument) + " (review, worksheet or forms)");
    }
  }
  if (!kind) return usageError("no handout named (review, worksheet or forms)");
  command.kind = *kind;
  if (command.kind != HandoutKind::Worksheet &&
      (questionsGiven || command.seed || command.hideForms)) {
    return usageError(std::string(questionsGiven ? "--questions"
                                  : command.seed ? "--seed"
                                                 : "--hide-forms") +
                      " is for the worksheet only");
  }
  if (command.outputPath.empty()) {
    command.outputPath = command.kind == HandoutKind::Review      ? "syllogrid-review.pdf"
                         : command.kind == HandoutKind::Worksheet ? "syllogrid-worksheet.pdf"
                                                                  : "syllogrid-forms.pdf";
  }
  return command;
}

}  // namespace syllogrid
