// The program's command line and its choice of display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/terminal/CommandLine.h"

namespace syllogrid {
namespace {

// Checks two steps: parseCommandLine turns the argument list into either a CommandLine or a
// UsageError, and chooseDisplay turns a display choice plus facts about the machine into an
// outcome. The parsing tests walk a table of argument lists without the program name, take the
// alternative they expect with std::get_if, and stop if the other one came back. Accepted lines
// are compared field by field, one concern per test, while rejected ones are matched by a fragment
// of their message. The function here rebuilds the typed line, so that a failure shows which row
// of the table it came from.
std::string describe(const std::vector<std::string_view>& arguments) {
  std::string text = "syllogrid";
  for (std::string_view argument : arguments) text += " " + std::string(argument);
  return text;
}

// Action and display are separate results: "--display=terminal --version" gives Version and still
// records Terminal. A repeated option takes its last value, whichever of the two spellings,
// "--display x" or "--display=x", each use has. Help does not follow that rule, since it wins over
// an earlier --version.
TEST(CommandLine, OptionsGiveTheirActionAndDisplay) {
  struct Case {
    std::vector<std::string_view> arguments;
    ProgramAction action;
    DisplayChoice display;
  };
  const Case cases[] = {
      {{}, ProgramAction::Run, DisplayChoice::Auto},
      {{"--display=auto"}, ProgramAction::Run, DisplayChoice::Auto},
      {{"--display=window"}, ProgramAction::Run, DisplayChoice::Window},
      {{"--display=terminal"}, ProgramAction::Run, DisplayChoice::Terminal},
      {{"--display", "terminal"}, ProgramAction::Run, DisplayChoice::Terminal},
      {{"--display", "window", "--display=terminal"}, ProgramAction::Run, DisplayChoice::Terminal},
      {{"--help"}, ProgramAction::Help, DisplayChoice::Auto},
      {{"-h"}, ProgramAction::Help, DisplayChoice::Auto},
      {{"--version"}, ProgramAction::Version, DisplayChoice::Auto},
      {{"--version", "--help"}, ProgramAction::Help, DisplayChoice::Auto},
      {{"--display=terminal", "--version"}, ProgramAction::Version, DisplayChoice::Terminal},
      {{"--seed", "42", "--display=terminal"}, ProgramAction::Run, DisplayChoice::Terminal},
  };
  for (const Case& c : cases) {
    const auto parsed = parseCommandLine(c.arguments);
    // get_if gives null when the result holds the error instead. The ASSERT below then leaves the
    // whole test, so the pointer is not dereferenced and the remaining rows are not run.
    const auto* line = std::get_if<CommandLine>(&parsed);
    ASSERT_NE(line, nullptr) << describe(c.arguments);
    EXPECT_EQ(line->action, c.action) << describe(c.arguments);
    EXPECT_EQ(line->display, c.display) << describe(c.arguments);
  }
}

// No option and an explicit "traditional" must give the same reading, and a later "traditional"
// undoes an earlier "boolean".
TEST(CommandLine, ReadingIsTraditionalUnlessBooleanIsAsked) {
  struct Case {
    std::vector<std::string_view> arguments;
    Reading reading;
  };
  const Case cases[] = {
      {{}, Reading::Traditional},
      {{"--reading", "boolean"}, Reading::Boolean},
      {{"--reading=boolean", "--display=terminal"}, Reading::Boolean},
      {{"--reading=traditional"}, Reading::Traditional},
      {{"--reading", "boolean", "--reading", "traditional"}, Reading::Traditional},
  };
  for (const Case& c : cases) {
    const auto parsed = parseCommandLine(c.arguments);
    const auto* line = std::get_if<CommandLine>(&parsed);
    ASSERT_NE(line, nullptr) << describe(c.arguments);
    EXPECT_EQ(line->reading, c.reading) << describe(c.arguments);
  }
}

TEST(CommandLine, BadOptionsAreUsageErrorsNamingTheProblem) {
  struct Case {
    std::vector<std::string_view> arguments;
    // A fragment that must occur somewhere in the message, not the whole text. Fragments with
    // escaped quotes also pin that the value is quoted.
    std::string_view named;
  };
  // "--display=" has an empty value and is an unknown display, while a bare "--display" has a
  // missing one, so the two need different messages. Asking for help does not excuse a bad option
  // beside it. Control characters and bytes outside ASCII come back as visible escapes: a carriage
  // return and newline typed inside a value are reported as the four characters \r\n. The split
  // literal before "2J" is needed because a hex escape takes every hex digit that follows, so the
  // 2 would otherwise join \x9b.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"file.txt"}, "file.txt"},
      {{"--display=tty"}, "tty"},
      {{"--display="}, "unknown display"},
      {{"--display"}, "missing value for --display"},
      {{"--display", "bogus"}, "bogus"},
      {{"--help", "--bogus"}, "--bogus"},
      {{"--version=1"}, "--version takes no value"},
      {{"--help=x"}, "--help takes no value"},
      {{"file.txt", "--display=window"}, "unexpected argument \"file.txt\""},
      {{"--display",
        "\xc2\x9b"
        "2J\xff\xfe"},
       "\"\\xc2\\x9b2J\\xff\\xfe\""},
      {{"--Display=window"}, "--Display=window"},
      {{"--bo\ngus"}, "\"--bo\\ngus\""},
      {{"--display=\x1b]0;x\a"}, "\"\\x1b]0;x\\x07\""},
      {{"--display", "a\r\nb"}, "\"a\\r\\nb\""},
      {{"--seed"}, "missing value for --seed"},
      {{"--seed", "-1"}, "bad number for --seed: \"-1\" (0 to 4294967295)"},
      {{"--seed=4294967296"}, "bad number for --seed: \"4294967296\""},
      {{"--seed="}, "bad number for --seed: \"\""},
      {{"--seed", "12a"}, "\"12a\""},
      {{"--seed", "7\n8"}, "\"7\\n8\""},
      {{"--reading"}, "missing value for --reading"},
      {{"--reading", "Boolean"},
       "unknown reading \"Boolean\" for --reading (traditional or boolean)"},
      {{"--reading="}, "unknown reading \"\""},
      {{"--reading", "modern\x1b[2J"}, "\"modern\\x1b[2J\""},
      {{"--explain"}, "missing value for --explain"},
      {{"--explain", "AAA-5"}, "unknown form \"AAA-5\" for --explain"},
      {{"--explain=Barbara"}, "unknown form \"Barbara\""},
      {{"--explain", "AAA-1\x1b[2J"}, "\"AAA-1\\x1b[2J\""},
      {{"--json"}, "--json needs --explain"},
      {{"--json", "--seed", "3"}, "--json needs --explain"},
      // The tutor's options do nothing for the analysis.
      {{"--explain", "AAA-1", "--seed", "3"}, "--seed is for the tutor only"},
      {{"--explain", "AAA-1", "--display=window"}, "--display is for the tutor only"},
      {{"--graphics=cells", "--explain", "all", "--json"}, "--graphics is for the tutor only"},
      {{"--json=yes", "--explain", "all"}, "--json takes no value"},
      {{"--graphics=pixels"}, "unknown graphics \"pixels\""},
      {{"--graphics"}, "missing value for --graphics"},
      {{"--graphics", "SIXEL"}, "\"SIXEL\""},
  };
  for (const Case& c : cases) {
    const auto parsed = parseCommandLine(c.arguments);
    const auto* error = std::get_if<UsageError>(&parsed);
    ASSERT_NE(error, nullptr) << describe(c.arguments);
    EXPECT_NE(error->message.find(c.named), std::string::npos)
        << describe(c.arguments) << ": " << error->message;
    EXPECT_EQ(error->message.find('\n'), std::string::npos) << "one line";
    // Goes over the whole message, because the fragment above covers only part of it. The cast
    // matters where char is signed: there 0xc2 would be negative and count as below 0x20. Bytes
    // from 0x80 up pass this loop, so their escaping is pinned only by the row holding \xc2\x9b.
    for (char byte : error->message) {
      EXPECT_FALSE(static_cast<unsigned char>(byte) < 0x20 || byte == '\x7f')
          << describe(c.arguments) << ": a control character in the message";
    }
  }
}

TEST(CommandLine, HelpStartsWithTheUsageAndNamesEveryOption) {
  const std::string help = helpText();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test: 0 if the help begins with the usage line, npos otherwise.
  EXPECT_EQ(help.rfind(UsageLine, 0), 0U);
  for (std::string_view option :
       {"--display=auto", "--display=window", "--display=terminal", "--graphics=auto",
        "--graphics=cells", "--graphics=sixel", "--graphics=kitty", "--seed N",
        "--explain FORM|all", "--json", "--help", "--version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  // The keys, and what the letters of the menu stand for.
  for (std::string_view text : {"A to P", "Q quits", "R reviews", "T asks", "S starts over",
                                "A=MaP is \"All M are P\"", "\"Some M are not P\""}) {
    EXPECT_NE(help.find(text), std::string::npos) << text;
  }
}

// Same rule as for the display: Auto when nothing is asked, and the last value wins even with
// another option in between.
TEST(CommandLine, GraphicsAreAskedForByNameAndTheLastCounts) {
  struct Case {
    std::vector<std::string_view> arguments;
    GraphicsChoice graphics;
  };
  const Case cases[] = {
      {{}, GraphicsChoice::Auto},
      {{"--graphics=auto"}, GraphicsChoice::Auto},
      {{"--graphics=cells"}, GraphicsChoice::Cells},
      {{"--graphics", "sixel"}, GraphicsChoice::Sixel},
      {{"--graphics=kitty"}, GraphicsChoice::Kitty},
      {{"--graphics=kitty", "--display=terminal", "--graphics", "cells"}, GraphicsChoice::Cells},
  };
  for (const Case& c : cases) {
    const auto parsed = parseCommandLine(c.arguments);
    const auto* line = std::get_if<CommandLine>(&parsed);
    ASSERT_NE(line, nullptr) << describe(c.arguments);
    EXPECT_EQ(line->graphics, c.graphics) << describe(c.arguments);
  }
}

// The form is stored as typed, so "oao-3" and "ALL" keep their case and whoever reads the field
// must accept either. Help and Version take over the action but leave the form filled in. With
// --version, a --seed beside --explain is accepted, though the same pair alone is a usage error in
// the table of bad options. --reading may accompany --explain.
TEST(CommandLine, ExplainTakesAFormInAnyCaseOrAll) {
  struct Case {
    std::vector<std::string_view> arguments;
    ProgramAction action;
    std::string explain;
    bool json;
  };
  const Case cases[] = {
      {{"--explain", "AAA-2"}, ProgramAction::Explain, "AAA-2", false},
      {{"--explain=oao-3", "--json"}, ProgramAction::Explain, "oao-3", true},
      {{"--json", "--explain", "all"}, ProgramAction::Explain, "all", true},
      {{"--explain", "ALL"}, ProgramAction::Explain, "ALL", false},
      {{"--explain", "AAA-1", "--explain", "EIO-4"}, ProgramAction::Explain, "EIO-4", false},
      {{"--explain", "AAA-1", "--help"}, ProgramAction::Help, "AAA-1", false},
      {{"--reading=boolean", "--explain", "AAA-1"}, ProgramAction::Explain, "AAA-1", false},
      {{"--explain", "AAA-1", "--seed", "3", "--version"}, ProgramAction::Version, "AAA-1", false},
  };
  for (const Case& c : cases) {
    const auto parsed = parseCommandLine(c.arguments);
    const auto* line = std::get_if<CommandLine>(&parsed);
    ASSERT_NE(line, nullptr) << describe(c.arguments);
    EXPECT_EQ(line->action, c.action) << describe(c.arguments);
    EXPECT_EQ(line->explain, c.explain) << describe(c.arguments);
    EXPECT_EQ(line->json, c.json) << describe(c.arguments);
  }
}

TEST(CommandLine, SeedsFromZeroTo2To32Minus1AndTheLastCounts) {
  struct Case {
    std::vector<std::string_view> arguments;
    // Empty means that no seed was given, which must stay distinct from a given seed of 0.
    // Comparing optionals keeps them apart, as an empty one does not equal one holding 0.
    std::optional<std::uint32_t> seed;
  };
  // 4294967295 is the largest value accepted; the next number up is in the table of bad options.
  const Case cases[] = {
      {{}, std::nullopt},
      {{"--seed", "0"}, 0U},
      {{"--seed=4294967295"}, 4294967295U},
      {{"--seed", "7", "--seed=8"}, 8U},
  };
  for (const Case& c : cases) {
    const auto parsed = parseCommandLine(c.arguments);
    const auto* line = std::get_if<CommandLine>(&parsed);
    ASSERT_NE(line, nullptr) << describe(c.arguments);
    EXPECT_EQ(line->seed, c.seed) << describe(c.arguments);
  }
}

// Only Auto falls back from one display to another. An explicit choice gives that display or
// Unavailable, even when the other one could be used.
TEST(ChooseDisplay, AutoPrefersTheWindowThenTheTerminal) {
  struct Case {
    const char* name;
    DisplayChoice choice;
    // In order: a window is built in, there is a display for it, there is a terminal. With {true,
    // false, true}, Auto goes to the terminal, but an explicit Window still yields Window, since
    // that choice depends on the first fact and not the second.
    DisplayFacts facts;
    DisplayOutcome expected;
  };
  const Case cases[] = {
      {"auto, window and terminal",
       DisplayChoice::Auto,
       {true, true, true},
       DisplayOutcome::Window},
      {"auto, window without a display",
       DisplayChoice::Auto,
       {true, false, true},
       DisplayOutcome::Terminal},
      {"auto, no window built",
       DisplayChoice::Auto,
       {false, false, true},
       DisplayOutcome::Terminal},
      {"auto, nothing", DisplayChoice::Auto, {true, false, false}, DisplayOutcome::Unavailable},
      {"auto, window only", DisplayChoice::Auto, {true, true, false}, DisplayOutcome::Window},
      {"terminal on a terminal",
       DisplayChoice::Terminal,
       {true, true, true},
       DisplayOutcome::Terminal},
      {"terminal without one",
       DisplayChoice::Terminal,
       {true, true, false},
       DisplayOutcome::Unavailable},
      {"window when built", DisplayChoice::Window, {true, false, true}, DisplayOutcome::Window},
      {"window when not built",
       DisplayChoice::Window,
       {false, false, true},
       DisplayOutcome::Unavailable},
  };
  for (const Case& c : cases) {
    const DisplayDecision decision = chooseDisplay(c.choice, c.facts);
    EXPECT_EQ(decision.outcome, c.expected) << c.name;
    // The problem text must be present exactly when the outcome is Unavailable: a missing
    // explanation fails, and so does a leftover one beside a usable display. Its wording is not
    // checked.
    EXPECT_EQ(decision.problem.empty(), c.expected != DisplayOutcome::Unavailable) << c.name;
  }
}

}  // namespace
}  // namespace syllogrid
