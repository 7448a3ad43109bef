// The option reader on a table of every kind of row: what good command lines fill in, and the
// one line each kind of bad usage gives.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/OptionReader.h"

namespace syllogrid {
namespace {

// Feeds command lines to OptionReader and compares what it fills in, or the one message it
// returns, with the expected result. Most tests go through readLine, which registers the same rows
// on a new reader for each call, binds them to a new Read and returns that with the error, so no
// case affects the next. Lines that should pass are checked field by field, and bad ones by the
// exact text of the message. The later tests bind a second reader, whose command follows from an
// option, and call alternatives directly.
enum class Colour { Red, Green, Blue };
enum class Job { Draw, Print };

// The messages list the names in the order of these rows ("red, green or blue"), so reordering
// them changes the expected texts. Names match by case: "Red" is refused.
constexpr std::array<Named<Colour>, 3> Colours = {{
    {"red", Colour::Red},
    {"green", Colour::Green},
    {"blue", Colour::Blue},
}};
constexpr std::array<Named<Job>, 2> Jobs = {{{"draw", Job::Draw}, {"print", Job::Print}}};

// What a program of every kind of row reads.
struct Read {
  bool help = false;
  bool version = false;
  bool quiet = false;
  // Optional, so that "--label=", which gives an empty text, can be told from a line without
  // --label.
  std::optional<std::string> label;
  std::string output;
  std::optional<std::uint32_t> seed;
  int copies = 1;
  Colour colour = Colour::Red;
  Job job = Job::Draw;
  // Empty when the line was accepted, so a test must check it before reading the message.
  std::optional<UsageError> error;
};

// --help (-h) and --version as requests, --quiet, --label TEXT, --output FILE, --seed N,
// --copies N (1 to 9, print only), --colour NAME, --scale and --zoom (exclusive, the
// program's own kind), --frame (needs --output), and the command draw or print.
Read readLine(std::vector<std::string_view> arguments) {
  // The rows are bound to these variables before any argument is read, so the variables have to
  // live until reader.read returns.
  Read read;
  // These three are not handed back: the tests see --scale, --zoom and --frame only through the
  // errors their relations give.
  bool scale = false;
  bool zoom = false;
  bool frame = false;
  OptionReader reader;
  reader.request("--help", read.help).alias("-h");
  reader.request("--version", read.version);
  reader.flag("--quiet", read.quiet);
  reader.text("--label", read.label);
  reader.fileName("--output", read.output);
  // Both bounds belong to the range: 4294967295 is accepted and 4294967296 refused.
  reader.number("--seed", 0, UINT32_MAX, read.seed);
  // The word must be one of the names in Jobs; it also appears in the message, "--copies is for
  // the print only".
  reader.number("--copies", 1, 9, read.copies).onlyFor({"print"});
  // The second argument is the noun of the message, as in: unknown colour "Red" for --colour.
  reader.choice("--colour", "colour", Colours, read.colour);
  reader.flag("--scale", scale);
  // The function judges the value itself: a returned text becomes the error message as it stands,
  // and nullopt accepts the value.
  reader.option("--zoom", [&zoom](std::string_view value) -> std::optional<std::string> {
    if (value != "in" && value != "out") return "--zoom goes in or out";
    zoom = true;
    return std::nullopt;
  });
  reader.flag("--frame", frame);
  reader.command("job", Jobs, read.job);
  reader.exclusive("--scale", "--zoom");
  reader.needs("--frame", "--output");
  // The arguments come without the program's own name, so an empty list means that no job was
  // named.
  read.error = reader.read(arguments);
  return read;
}

// Brackets keep empty arguments and blanks visible in a failure: "draw", "--seed", "" is shown as
// [draw] [--seed] [].
std::string shown(const std::vector<std::string_view>& arguments) {
  std::string text;
  for (std::string_view argument : arguments) text += "[" + std::string(argument) + "] ";
  return text;
}

TEST(OptionReader, ValuesComeAfterTheNameOrAnEqualsSignAndTheLastCounts) {
  const Read spaced =
      readLine({"print", "--seed", "7", "--copies", "3", "--colour", "blue", "--label", "x"});
  // The message is streamed only when the assertion fails, that is, when there is an error to
  // dereference.
  ASSERT_FALSE(spaced.error) << spaced.error->message;
  EXPECT_EQ(spaced.job, Job::Print);
  EXPECT_EQ(spaced.seed, 7U);
  EXPECT_EQ(spaced.copies, 3);
  EXPECT_EQ(spaced.colour, Colour::Blue);
  EXPECT_EQ(spaced.label, "x");

  // The command may stand between options, and leading zeros leave a number decimal: 0007 is 7.
  const Read joined = readLine({"--seed=0007", "--colour=green", "--label=", "draw", "--quiet"});
  ASSERT_FALSE(joined.error) << joined.error->message;
  EXPECT_EQ(joined.seed, 7U);
  EXPECT_EQ(joined.colour, Colour::Green);
  EXPECT_EQ(joined.label, "");
  EXPECT_TRUE(joined.quiet);

  // The argument after a name is its value, whatever it looks like; "=" splits only once.
  const Read odd = readLine({"draw", "--output", "-o.png", "--label", "--quiet", "--seed=1",
                             "--seed", "4294967295", "--label=a=b"});
  ASSERT_FALSE(odd.error) << odd.error->message;
  EXPECT_EQ(odd.output, "-o.png");
  // Here "--quiet" was taken as the value of --label, so the flag stays unset; the later
  // --label=a=b then replaces that value.
  EXPECT_FALSE(odd.quiet);
  EXPECT_EQ(odd.seed, 4294967295U);
  EXPECT_EQ(odd.label, "a=b");
}

TEST(OptionReader, RequestsAreAnsweredAloneButTheLineMustBeWellFormed) {
  EXPECT_TRUE(readLine({"--help"}).help);
  EXPECT_TRUE(readLine({"-h"}).help);
  // No command, options of another command, options that exclude each other: the request
  // is answered all the same.
  for (const std::vector<std::string_view>& arguments :
       std::vector<std::vector<std::string_view>>{{"--version"},
                                                  {"draw", "--copies", "2", "--version"},
                                                  {"--scale", "--zoom=in", "--version"}}) {
    const Read read = readLine(arguments);
    EXPECT_FALSE(read.error) << shown(arguments) << read.error->message;
    EXPECT_TRUE(read.version) << shown(arguments);
  }
  // A request excuses broken relations but not a malformed argument, whether that comes after it
  // or before it.
  EXPECT_TRUE(readLine({"--help", "--bogus"}).error);
  EXPECT_TRUE(readLine({"--seed", "x", "--help"}).error);
}

TEST(OptionReader, EachKindOfBadUsageHasItsLine) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string message;
  };
  // Rows that test a relation name a job first, because a missing job would be reported instead.
  // The literal with \x9b is split in two since the hex escape would otherwise take the 2 that
  // follows as another digit.
  const Case cases[] = {
      {{"draw", "--bogus"}, "unknown option \"--bogus\""},
      {{"draw", "--bogus=1"}, "unknown option \"--bogus=1\""},
      {{"draw", "-x"}, "unknown option \"-x\""},
      {{"draw", "-h=1"}, "unknown option \"-h=1\""},
      {{"draw", "--Quiet"}, "unknown option \"--Quiet\""},
      {{"draw", "--help=x"}, "--help takes no value"},
      {{"draw", "--version="}, "--version takes no value"},
      {{"draw", "--quiet=yes"}, "--quiet takes no value"},
      {{"draw", "--seed"}, "missing value for --seed"},
      {{"draw", "--label"}, "missing value for --label"},
      {{"draw", "--output="}, "empty file name for --output"},
      {{"draw", "--output", ""}, "empty file name for --output"},
      {{"draw", "--seed", "-1"}, "bad number for --seed: \"-1\" (0 to 4294967295)"},
      {{"draw", "--seed=4294967296"}, "bad number for --seed: \"4294967296\" (0 to 4294967295)"},
      {{"draw", "--seed", ""}, "bad number for --seed: \"\" (0 to 4294967295)"},
      {{"draw", "--seed", " 5"}, "bad number for --seed: \" 5\" (0 to 4294967295)"},
      {{"draw", "--seed", "+5"}, "bad number for --seed: \"+5\" (0 to 4294967295)"},
      {{"print", "--copies", "0"}, "bad number for --copies: \"0\" (1 to 9)"},
      {{"print", "--copies", "10"}, "bad number for --copies: \"10\" (1 to 9)"},
      {{"draw", "--colour", "Red"}, "unknown colour \"Red\" for --colour (red, green or blue)"},
      {{"draw", "--zoom", "up"}, "--zoom goes in or out"},
      {{}, "no job named (draw or print)"},
      {{"--quiet"}, "no job named (draw or print)"},
      {{"paint"}, "unknown job \"paint\" (draw or print)"},
      {{"draw", "print"}, "unexpected argument \"print\""},
      {{"draw", "-"}, "unexpected argument \"-\""},
      {{"draw", "--copies", "2"}, "--copies is for the print only"},
      {{"draw", "--scale", "--zoom", "in"}, "--scale and --zoom exclude each other"},
      {{"draw", "--frame"}, "--frame needs --output"},
      // Input repeated in a message is quoted: control characters, C1 controls and bytes that
      // are no UTF-8 escaped, UTF-8 kept.
      {{"draw", "--colour", "a\n\x1b[2J\t\"\\"},
       "unknown colour \"a\\n\\x1b[2J\\t\\\"\\\\\" for --colour (red, green or blue)"},
      {{"draw", "--colour",
        "\xc2\x9b"
        "2J\xff\xfe"},
       "unknown colour \"\\xc2\\x9b2J\\xff\\xfe\" for --colour (red, green or blue)"},
      {{"draw", "--colour", "gr\xc3\xbcn"},
       "unknown colour \"gr\xc3\xbcn\" for --colour (red, green or blue)"},
      {{"draw", "--b\x9bogus"}, "unknown option \"--b\\x9bogus\""},
  };
  for (const Case& c : cases) {
    const Read read = readLine(c.arguments);
    // This has to be an ASSERT: the next line dereferences the error, so the test must stop if a
    // bad line was accepted.
    ASSERT_TRUE(read.error) << shown(c.arguments);
    EXPECT_EQ(read.error->message, c.message) << shown(c.arguments);
  }
}

TEST(OptionReader, TheFirstProblemIsTheOneReported) {
  // Reading stops at the first bad argument; the relations are checked after a good line.
  EXPECT_EQ(readLine({"--seed", "x", "--bogus"}).error->message,
            "bad number for --seed: \"x\" (0 to 4294967295)");
  // The line also lacks --output and a job that allows --copies, yet the missing job is reported
  // first.
  EXPECT_EQ(readLine({"--frame", "--copies", "2"}).error->message, "no job named (draw or print)");
  // Three relations are broken here. The option of another command is reported ahead of the
  // missing --output and the exclusive pair, although --frame comes first on the line.
  EXPECT_EQ(readLine({"draw", "--frame", "--copies", "2", "--scale", "--zoom=in"}).error->message,
            "--copies is for the print only");
}

// A program without command words whose command is chosen by an option: --explain chooses
// the analysis, and without it the command is the tutor.
TEST(OptionReader, AnOptionMayChooseTheCommandThatOptionsBelongTo) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::optional<std::string> message;
  };
  // In the row with --width before --explain=x the command is known only after the option that it
  // rules out, so ownership has to be checked once the whole line is read.
  const Case cases[] = {
      {{}, std::nullopt},
      {{"--seed", "3", "--width", "9"}, std::nullopt},
      {{"--explain", "x", "--json"}, std::nullopt},
      {{"--explain", "x", "--seed", "3"}, "--seed is for the tutor only"},
      {{"--width", "9", "--explain=x"}, "--width is for the tutor only"},
      {{"--json"}, "--json is for the analysis only"},
      {{"--explain", "x", "--seed", "3", "--help"}, std::nullopt},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that each row starts from unset values.
    bool help = false;
    bool json = false;
    std::string explain;
    std::optional<std::uint32_t> seed;
    int width = 0;
    OptionReader reader;
    reader.request("--help", help);
    // The arguments are the option, the command when it is given and the command when it is not.
    // The onlyFor calls below must use the same two words.
    reader.commandChosenBy("--explain", "analysis", "tutor");
    reader.text("--explain", explain);
    reader.flag("--json", json).onlyFor({"analysis"});
    reader.number("--seed", 0, UINT32_MAX, seed).onlyFor({"tutor"});
    reader.number("--width", 1, 9, width).onlyFor({"tutor"});
    const std::optional<UsageError> error = reader.read(c.arguments);
    // Turning the error into an optional text lets one comparison cover accepted and refused rows,
    // without dereferencing an empty error.
    EXPECT_EQ(error ? std::optional<std::string>(error->message) : std::nullopt, c.message)
        << shown(c.arguments);
  }
}

// Covers one, two and more names: "or" stands before the last without a comma, the form that the
// lists in the messages above have.
TEST(OptionReader, AlternativesReadAsAList) {
  EXPECT_EQ(alternatives({"a"}), "a");
  EXPECT_EQ(alternatives({"a", "b"}), "a or b");
  EXPECT_EQ(alternatives({"a", "b", "c", "d"}), "a, b, c or d");
}

}  // namespace
}  // namespace syllogrid
