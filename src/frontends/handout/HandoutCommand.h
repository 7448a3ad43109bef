// The command line of syllogrid-handout: which handout, for which paper, into which file.
// Parsing is pure, so that every kind of bad usage can be tested as a table; the program
// itself prints what comes out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/OptionReader.h"
#include "cli/ProgramEdge.h"
#include "frontends/handout/PageStyle.h"
#include "state/Reading.h"

namespace syllogrid {

enum class HandoutKind { Review, Worksheet, Forms };

constexpr int DefaultWorksheetQuestions = 10;

struct HandoutCommand {
  HandoutKind kind = HandoutKind::Review;
  std::string outputPath;  // syllogrid-review.pdf, -worksheet.pdf or -forms.pdf unless given
  PageStyle style;
  int questions = DefaultWorksheetQuestions;
  std::optional<std::uint32_t> seed;  // from the clock unless given
  bool hideForms = false;             // the worksheet's questions without their forms' names
  Reading reading = Reading::Traditional;
};

struct HelpRequest {};
struct VersionRequest {};

using ParsedHandoutCommand = std::variant<HandoutCommand, HelpRequest, VersionRequest, UsageError>;

// The arguments after the program's name (cli/OptionReader.h).
ParsedHandoutCommand parseHandoutCommand(const std::vector<std::string_view>& arguments);

constexpr ProgramName HandoutProgram = {"syllogrid-handout", "HANDOUT [OPTION]..."};

constexpr std::string_view HandoutUsage =
    "usage: syllogrid-handout review [--output FILE] [--paper a4|letter] [--ink]\n"
    "                         [--reading R]\n"
    "       syllogrid-handout worksheet [--questions N] [--seed N] [--hide-forms]\n"
    "                         [--output FILE] [--paper a4|letter] [--ink]\n"
    "                         [--reading R]\n"
    "       syllogrid-handout forms [--output FILE] [--paper a4|letter] [--ink]\n"
    "                         [--reading R]\n"
    "       syllogrid-handout -h | --help | --version";

// The text of --help, after the usage.
extern const std::string_view HandoutHelp;

}  // namespace syllogrid
