// The command line of syllogrid-handout: what each good command asks for, and a message of
// one line for every kind of bad usage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/handout/HandoutCommand.h"

namespace syllogrid {
namespace {

// Feeds argument lists to parseHandoutCommand and checks which alternative of the returned variant
// comes back, and what it holds. A list that makes sense gives a HandoutCommand, whose fields are
// compared one by one; a request for help or the version gives a type of its own; bad usage gives
// a UsageError, whose message must match exactly. Two of the tests walk a table and print the
// row's arguments when a check fails. The string views built here borrow the caller's strings,
// which therefore have to last through the call.
ParsedHandoutCommand parse(const std::vector<std::string>& arguments) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  return parseHandoutCommand(views);
}

// The brackets make an empty argument, or one with a blank in it, visible in a failure message:
// {"review", ""} gives "[review] [] ".
std::string shown(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) text += "[" + argument + "] ";
  return text;
}

TEST(HandoutCommandTest, GoodCommandsGiveWhatTheyAskFor) {
  struct Case {
    std::vector<std::string> arguments;
    HandoutKind kind;
    std::string outputPath;
    Paper paper;
    Ink ink;
    int questions;
    // An empty optional means that no seed was given, which is not the same as a given seed of 0.
    std::optional<std::uint32_t> seed;
    // Rows that stop after the seed take this value and the next from the initializers, so only
    // rows about hidden forms or the reading spell them out.
    bool hideForms = false;
    Reading reading = Reading::Traditional;
  };
  // The rows also pin down the syntax: options may stand before the handout's name, a value may
  // follow as its own argument or after "=", and the last of a repeated option wins, so "--paper
  // letter --paper a4" gives A4. What follows --output is taken as its value even with a leading
  // dash, as in "-x.pdf". The numbers 1 and 100, and 0 and 4294967295, are the ends of the ranges
  // that the parser accepts.
  const Case cases[] = {
      {{"review"}, HandoutKind::Review, "syllogrid-review.pdf", Paper::A4, Ink::Colour, 10, {}},
      {{"worksheet"},
       HandoutKind::Worksheet,
       "syllogrid-worksheet.pdf",
       Paper::A4,
       Ink::Colour,
       10,
       {}},
      {{"review", "--paper", "letter", "--ink", "--output", "r.pdf"},
       HandoutKind::Review,
       "r.pdf",
       Paper::Letter,
       Ink::Black,
       10,
       {}},
      {{"--paper=letter", "worksheet", "--questions=1", "--seed=0"},
       HandoutKind::Worksheet,
       "syllogrid-worksheet.pdf",
       Paper::Letter,
       Ink::Colour,
       1,
       0U},
      {{"worksheet", "--questions", "100", "--seed", "4294967295", "--paper", "letter", "--paper",
        "a4"},
       HandoutKind::Worksheet,
       "syllogrid-worksheet.pdf",
       Paper::A4,
       Ink::Colour,
       100,
       4294967295U},
      {{"worksheet", "--output", "-x.pdf"},
       HandoutKind::Worksheet,
       "-x.pdf",
       Paper::A4,
       Ink::Colour,
       10,
       {}},
      {{"worksheet", "--hide-forms", "--seed", "7"},
       HandoutKind::Worksheet,
       "syllogrid-worksheet.pdf",
       Paper::A4,
       Ink::Colour,
       10,
       7U,
       true},
      {{"forms"}, HandoutKind::Forms, "syllogrid-forms.pdf", Paper::A4, Ink::Colour, 10, {}},
      {{"forms", "--ink", "--paper", "letter", "--output", "f.pdf"},
       HandoutKind::Forms,
       "f.pdf",
       Paper::Letter,
       Ink::Black,
       10,
       {}},
      // Every handout takes the reading.
      {{"review", "--reading", "boolean"},
       HandoutKind::Review,
       "syllogrid-review.pdf",
       Paper::A4,
       Ink::Colour,
       10,
       {},
       false,
       Reading::Boolean},
      {{"--reading=boolean", "worksheet", "--seed", "3"},
       HandoutKind::Worksheet,
       "syllogrid-worksheet.pdf",
       Paper::A4,
       Ink::Colour,
       10,
       3U,
       false,
       Reading::Boolean},
      {{"forms", "--reading", "boolean", "--reading", "traditional"},
       HandoutKind::Forms,
       "syllogrid-forms.pdf",
       Paper::A4,
       Ink::Colour,
       10,
       {},
       false,
       Reading::Traditional},
  };
  for (const Case& c : cases) {
    const ParsedHandoutCommand parsed = parse(c.arguments);
    const auto* command = std::get_if<HandoutCommand>(&parsed);
    // get_if gives null when the variant holds something else. The assertion then leaves the test,
    // so the lines below never dereference null, but the remaining rows are not tried either.
    ASSERT_NE(command, nullptr) << shown(c.arguments);
    EXPECT_EQ(command->kind, c.kind) << shown(c.arguments);
    EXPECT_EQ(command->outputPath, c.outputPath) << shown(c.arguments);
    EXPECT_EQ(command->style.paper, c.paper) << shown(c.arguments);
    EXPECT_EQ(command->style.ink, c.ink) << shown(c.arguments);
    EXPECT_EQ(command->questions, c.questions) << shown(c.arguments);
    // Compares optionals, so a parser that reported 0 for a missing seed would fail here.
    EXPECT_EQ(command->seed, c.seed) << shown(c.arguments);
    EXPECT_EQ(command->hideForms, c.hideForms) << shown(c.arguments);
    EXPECT_EQ(command->reading, c.reading) << shown(c.arguments);
  }
}

// Two of these lines name no handout, which would be bad usage by itself, so the request has to be
// answered before a missing name is reported.
TEST(HandoutCommandTest, HelpAndVersionAreAnsweredWherever) {
  EXPECT_TRUE(std::holds_alternative<HelpRequest>(parse({"--help"})));
  EXPECT_TRUE(std::holds_alternative<HelpRequest>(parse({"worksheet", "-h"})));
  EXPECT_TRUE(std::holds_alternative<VersionRequest>(parse({"--version"})));
  EXPECT_TRUE(std::holds_alternative<VersionRequest>(parse({"review", "--version"})));
}

TEST(HandoutCommandTest, BadUsageNamesTheProblemOnOneLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  };
  // Values must match to the letter: "A4" is refused where "a4" is good, and " 5" is refused for
  // its blank. 4294967296 is 2^32, one more than a 32-bit seed can hold. Quoted arguments come
  // back with control characters, quotes, backslashes and bytes outside ASCII escaped, which keeps
  // the message on one line. In the row with "\xc2\x9b" the literal is split because a hex escape
  // takes in every hex digit that follows, and would swallow the "2" of "2J".
  const Case cases[] = {
      {{}, "no handout named (review, worksheet or forms)"},
      {{"poster"}, "unknown handout \"poster\" (review, worksheet or forms)"},
      {{"review", "worksheet"}, "unexpected argument \"worksheet\""},
      {{"review", "--bogus"}, "unknown option \"--bogus\""},
      {{"review", "--bogus=1"}, "unknown option \"--bogus=1\""},
      {{"review", "-x"}, "unknown option \"-x\""},
      {{"review", "--ink=yes"}, "--ink takes no value"},
      {{"review", "--output"}, "missing value for --output"},
      {{"review", "--output="}, "empty file name for --output"},
      {{"review", "--paper", "A4"}, "unknown paper \"A4\" for --paper (a4 or letter)"},
      {{"review", "--questions", "3"}, "--questions is for the worksheet only"},
      {{"review", "--seed", "3"}, "--seed is for the worksheet only"},
      {{"forms", "--questions", "3"}, "--questions is for the worksheet only"},
      {{"review", "--hide-forms"}, "--hide-forms is for the worksheet only"},
      {{"forms", "--hide-forms"}, "--hide-forms is for the worksheet only"},
      {{"worksheet", "--hide-forms=yes"}, "--hide-forms takes no value"},
      {{"worksheet", "--questions", "0"}, "bad number for --questions: \"0\" (1 to 100)"},
      {{"worksheet", "--questions", "101"}, "bad number for --questions: \"101\" (1 to 100)"},
      {{"worksheet", "--questions", " 5"}, "bad number for --questions: \" 5\" (1 to 100)"},
      {{"worksheet", "--seed", "-1"}, "bad number for --seed: \"-1\" (0 to 4294967295)"},
      {{"worksheet", "--seed", "4294967296"},
       "bad number for --seed: \"4294967296\" (0 to 4294967295)"},
      {{"worksheet", "--seed"}, "missing value for --seed"},
      {{"review", "--paper", "a4\n\x1b[2J\t\"\\"},
       "unknown paper \"a4\\n\\x1b[2J\\t\\\"\\\\\" for --paper (a4 or letter)"},
      {{"review", "--paper",
        "\xc2\x9b"
        "2J\xff\xfe"},
       "unknown paper \"\\xc2\\x9b2J\\xff\\xfe\" for --paper (a4 or letter)"},
      {{"review", "--help=x"}, "--help takes no value"},
  };
  for (const Case& c : cases) {
    const ParsedHandoutCommand parsed = parse(c.arguments);
    const auto* error = std::get_if<UsageError>(&parsed);
    ASSERT_NE(error, nullptr) << shown(c.arguments);
    // The whole text is compared, so a change of wording in the parser needs the same change in
    // the table.
    EXPECT_EQ(error->message, c.problem) << shown(c.arguments);
  }
}

}  // namespace
}  // namespace syllogrid
