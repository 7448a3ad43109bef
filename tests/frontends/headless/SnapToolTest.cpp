// syllogrid-snap end to end: its outputs, their order, the PNG it writes, and every kind of
// bad usage, each with one line on standard error and no file written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "PngDecode.h"
#include "ScreenLines.h"
#include "frontends/headless/KeyScript.h"
#include "frontends/headless/ScriptedRun.h"

namespace syllogrid {
namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

std::string quoted(const std::string& argument) {
  std::string result = "'";
  for (char c : argument) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

// A name of our own in the temporary folder: test cases run as parallel processes.
fs::path uniqueTemporary(const std::string& prefix) {
  static int counter = 0;
  return fs::temp_directory_path() /
         (prefix + std::to_string(getpid()) + "-" + std::to_string(++counter));
}

// Runs the tool with `arguments`; `shellBefore` is shell text put before it (a ulimit, say),
// and `input` what the tool reads on standard input.
Result runSnap(const std::vector<std::string>& arguments, const std::string& shellBefore = "",
               const std::string& input = "/dev/null") {
  const fs::path errFile = uniqueTemporary("snap-err-");
  std::string command = shellBefore + quoted(SNAP_TOOL);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  command += " 2>" + quoted(errFile.string()) + " <" + quoted(input);
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    result.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile);
  result.err.assign(std::istreambuf_iterator<char>(err), {});
  fs::remove(errFile);
  return result;
}

// Bad usage says what was wrong on its first line and points to --help on the second.
constexpr std::string_view UsageHint =
    "usage: syllogrid-snap [OPTION]... (see syllogrid-snap --help)\n";

bool isBadUsage(const std::string& err) {
  return err.starts_with("syllogrid-snap: ") && err.ends_with(UsageHint) &&
         std::count(err.begin(), err.end(), '\n') == 2;
}

class SnapToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = uniqueTemporary("snap-test-");
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(SnapToolTest, TextLinesComeBeforeTheStateLine) {
  const Result result = runSnap({"--state", "--text"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  ScriptedRun reference({});
  const std::string expectedState =
      stateJson(reference.state(), Reading::Traditional, false) + "\n";
  EXPECT_EQ(result.out, reference.text() + expectedState);
  EXPECT_EQ(result.out.size(), 25U * 81U + expectedState.size());
}

TEST_F(SnapToolTest, TheDiagramsWordsComeBetweenTheTextAndTheState) {
  const Result result = runSnap({"--keys", "EO", "--state", "--describe", "--text"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string words =
      "Shaded, so empty: P and M but not S; S, P and M. An x in M but neither S nor P. From "
      "existential import, an x on a line: something is either in P but neither S nor M, or in "
      "S and P but not M. From existential import, an x on a line: something is either in M but "
      "neither S nor P, or in S and M but not P.\n";
  ASSERT_GT(result.out.size(), 25U * 81U);
  EXPECT_EQ(result.out.substr(25U * 81U, words.size()), words);
  EXPECT_EQ(result.out.substr(25U * 81U + words.size(), 11), "{\"keyText\":");
  EXPECT_EQ(runSnap({"--keys", "q", "--describe"}).out, "No diagram is shown.\n");
}

TEST_F(SnapToolTest, StateNamesEveryFieldAndEscapesExtendedKeys) {
  const Result result = runSnap({"--keys", "x<F1>", "--state"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "{\"keyText\":\"\\u0000;\",\"entryState\":0,\"premiseCount\":0,\"universalKind\":0,"
            "\"recordedKinds\":[0,0],\"majorPremiseText\":\"\",\"minorPremiseText\":\"\","
            "\"tutorMode\":0,\"correctCount\":0,\"attemptCount\":0,\"firstCode\":0,"
            "\"secondCode\":0,\"currentForm\":0,\"reading\":\"traditional\",\"ended\":false}\n");
}

// The reading is the tutor's: its state names it, and its screen is the tutor's own under it.
TEST_F(SnapToolTest, ReadingRunsTheTutorUnderItAndTheStateNamesIt) {
  for (const char* reading : {"traditional", "boolean"}) {
    const Result result = runSnap({"--keys", "AI", "--reading", reading, "--text", "--state"});
    ASSERT_EQ(result.status, 0) << result.err;
    const bool boolean = std::string(reading) == "boolean";
    ScriptedRun reference({"A", "I"},
                          TutorOptions{0U, boolean ? Reading::Boolean : Reading::Traditional});
    const std::vector<std::string> lines = testing::lines(result.out);
    ASSERT_EQ(lines.size(), 26U) << reading;
    EXPECT_EQ(result.out.substr(0, 25 * 81), reference.text()) << reading;
    EXPECT_NE(lines[25].find(std::string(",\"reading\":\"") + reading + "\","), std::string::npos)
        << lines[25];
    // "All M are P" and "All M are S" imply an "x" only when every term names something.
    EXPECT_EQ(lines[4].find('x') != std::string::npos, !boolean) << reading << ": " << lines[4];
    EXPECT_EQ(lines[24].substr(64), boolean ? "Boolean reading " : std::string(16, ' ')) << reading;
  }
}

TEST_F(SnapToolTest, EndedIsTrueAfterTheFarewellKey) {
  const Result result = runSnap({"--keys", "q<Space>", "--state", "--text"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("      Thanks for using SYLLOGRID 2.1"), std::string::npos);
  EXPECT_NE(result.out.find("\"ended\":true"), std::string::npos);
}

TEST_F(SnapToolTest, PngHoldsTheColourNumbersAndThePalette) {
  const fs::path png = folder / "screen.png";
  const Result result = runSnap({"--png", png.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  std::ifstream in(png, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto decoded = testing::decodePng(bytes);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 640);
  EXPECT_EQ(decoded->height, 200);
  EXPECT_EQ(decoded->bitDepth, 8);
  EXPECT_EQ(decoded->colourType, 3);
  ASSERT_EQ(decoded->palette.size(), 48U);
  EXPECT_EQ(std::vector<std::uint8_t>(decoded->palette.begin(), decoded->palette.begin() + 6),
            (std::vector<std::uint8_t>{170, 170, 170, 0, 0, 170}));
  EXPECT_EQ(std::vector<std::uint8_t>(decoded->palette.begin() + 21, decoded->palette.begin() + 24),
            (std::vector<std::uint8_t>{170, 170, 170}));
  ScriptedRun reference({});
  EXPECT_EQ(decoded->pixels, reference.frame().pixels());
  // Only the PNG itself is left in the folder: the temporary file was renamed into place.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(SnapToolTest, BadUsageGivesOneLineExitTwoAndNoFile) {
  const fs::path png = folder / "never.png";
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"extra"},
      {"--keys"},
      {"--seed"},
      {"--png"},
      {"--seed", "abc"},
      {"--seed", "-1"},
      {"--seed", "4294967296"},
      {"--seed", ""},
      {"--keys", "AB<Up"},
      {"--keys", "<Nope>"},
      {"--text=yes"},
      {"--scale", "0"},
      {"--scale", "9"},
      {"--scale", "2x"},
      {"--scale"},
      {"--reading"},
      {"--reading", "b"},
      {"--reading=BOOLEAN"},
  };
  for (std::vector<std::string> arguments : cases) {
    arguments.insert(arguments.begin(), {"--png", png.string()});
    const Result result = runSnap(arguments);
    std::string shown;
    for (const std::string& a : arguments) shown += a + " ";
    EXPECT_EQ(result.status, 2) << shown;
    EXPECT_EQ(result.out, "") << shown;
    EXPECT_TRUE(isBadUsage(result.err)) << shown << result.err;
    EXPECT_FALSE(fs::exists(png)) << shown;
  }
}

TEST_F(SnapToolTest, ScaledPngStandsAtFourToThreeEachPixelRepeated) {
  ScriptedRun reference(std::deque<std::string>{"A", "K"});
  for (int scale : {1, 2, 5}) {
    const fs::path png = folder / ("scaled-" + std::to_string(scale) + ".png");
    const Result result =
        runSnap({"--keys", "AK", "--png", png.string(), "--scale", std::to_string(scale)});
    ASSERT_EQ(result.status, 0) << result.err;
    std::ifstream in(png, std::ios::binary);
    const auto decoded = testing::decodePng({std::istreambuf_iterator<char>(in), {}});
    ASSERT_TRUE(decoded.has_value()) << scale;
    ASSERT_EQ(decoded->width, 640 * scale);
    ASSERT_EQ(decoded->height, 480 * scale);
    ASSERT_EQ(decoded->palette.size(), 48U);
    // Picture row y shows screen row y / (2.4 * scale), column x screen column x / scale.
    std::vector<int> rowRepeats(200, 0);
    for (int y = 0; y < decoded->height; ++y) {
      const int screenRow = y * 5 / (12 * scale);
      ++rowRepeats[static_cast<std::size_t>(screenRow)];
      for (int x = 0; x < decoded->width; ++x) {
        const std::size_t at =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(decoded->width) +
            static_cast<std::size_t>(x);
        ASSERT_EQ(decoded->pixels[at], reference.frame().at(x / scale, screenRow))
            << "scale " << scale << " at " << x << "," << y;
      }
    }
    for (int repeats : rowRepeats) {
      EXPECT_TRUE(repeats == 12 * scale / 5 || repeats == (12 * scale + 4) / 5) << scale;
    }
  }
  const Result alone = runSnap({"--scale", "2"});
  EXPECT_EQ(alone.status, 2);
  EXPECT_EQ(alone.err, "syllogrid-snap: --scale needs --png\n" + std::string(UsageHint));
}

// The picture is compressed about as well as deflate at its highest level does with the same
// rows: at most half as large again, at the screen's size and at four times it.
TEST_F(SnapToolTest, PngIsCompressedNearlyAsWellAsDeflateAtItsBest) {
  for (int scale : {1, 4}) {
    const fs::path png = folder / ("small-" + std::to_string(scale) + ".png");
    const Result result =
        runSnap({"--keys", "EK", "--png", png.string(), "--scale", std::to_string(scale)});
    ASSERT_EQ(result.status, 0) << result.err;
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto decoded = testing::decodePng(bytes);
    ASSERT_TRUE(decoded.has_value()) << scale;
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < decoded->height; ++y) {
      rows.push_back(0);
      const auto row = decoded->pixels.begin() + static_cast<long>(y) * decoded->width;
      rows.insert(rows.end(), row, row + decoded->width);
    }
    uLongf best = compressBound(rows.size());
    std::vector<std::uint8_t> deflated(best);
    ASSERT_EQ(compress2(deflated.data(), &best, rows.data(), rows.size(), 9), Z_OK);
    EXPECT_LE(static_cast<double>(bytes.size()), 1.5 * static_cast<double>(best))
        << "scale " << scale << ": " << bytes.size() << " bytes, level 9 gives " << best;
  }
}

TEST_F(SnapToolTest, HelpListsEveryKeyNameItAccepts) {
  const Result result = runSnap({"--help"});
  ASSERT_EQ(result.status, 0);
  std::vector<std::string> names;
  for (std::size_t open = result.out.find('<'); open != std::string::npos;
       open = result.out.find('<', open + 1)) {
    std::size_t close = open + 1;
    while (close < result.out.size() &&
           std::isalnum(static_cast<unsigned char>(result.out[close]))) {
      ++close;
    }
    if (close > open + 1 && close < result.out.size() && result.out[close] == '>') {
      names.push_back(result.out.substr(open + 1, close - open - 1));
    }
  }
  for (const std::string& name : names) EXPECT_TRUE(namedKey(name).has_value()) << name;
  std::vector<std::string> expected = {"Space", "Enter", "Esc",  "Tab",   "Backspace", "LT",
                                       "Up",    "Down",  "Left", "Right", "Home",      "End",
                                       "PgUp",  "PgDn",  "Ins",  "Del"};
  for (int f = 1; f <= 12; ++f) expected.push_back("F" + std::to_string(f));
  for (const std::string& name : expected) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  EXPECT_NE(result.out.find("--scale N"), std::string::npos);
}

TEST_F(SnapToolTest, SeedAcceptsTheWholeUnsignedRangeWithAnyLeadingZeros) {
  for (const char* seed : {"0", "4294967295", "12345", "00000000005", "0000000000000000000000",
                           "00000000000004294967295"}) {
    EXPECT_EQ(runSnap({"--seed", seed, "--state"}).status, 0) << seed;
  }
  EXPECT_EQ(runSnap({"--seed", "00000000005", "--keys", "T", "--state"}).out,
            runSnap({"--seed", "5", "--keys", "T", "--state"}).out);
  EXPECT_EQ(runSnap({"--seed", "04294967296"}).status, 2);
}

// Every message that repeats input shows its control characters escaped, on its one line
// (with the usage hint after it for bad usage).
TEST_F(SnapToolTest, MessagesQuoteInputEscapedOnOneLine) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string shown;
  };
  const std::string png = (folder / "no-such-folder" / "x\n\x1b[2J.png").string();
  const Case cases[] = {
      {{"--keys", "<a\nb>"}, 2, "\"<a\\nb>\""},
      {{"--keys", "<\x1b]0;x\a>"}, 2, "\"<\\x1b]0;x\\x07>\""},
      {{"--seed", "5\n6"}, 2, "\"5\\n6\""},
      {{"--bo\x1b[31mgus"}, 2, "\"--bo\\x1b[31mgus\""},
      {{"--keys-file", "no\nsuch"}, 2, "\"no\\nsuch\""},
      {{"--seed",
        "\xc2\x9b"
        "2J\xff\xfe"},
       2,
       "\"\\xc2\\x9b2J\\xff\\xfe\""},
      {{"--png", png}, 1, "x\\n\\x1b[2J.png\""},
  };
  for (const Case& c : cases) {
    const Result result = runSnap(c.arguments);
    EXPECT_EQ(result.status, c.status) << c.shown;
    if (c.status == 2) {
      EXPECT_TRUE(isBadUsage(result.err)) << result.err;
    } else {
      EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << c.shown;
    EXPECT_NE(result.err.find(c.shown), std::string::npos) << result.err;
  }
}

TEST_F(SnapToolTest, HelpNamesTheKeysFileAndLeadingZerosAndVersionIsTheRelease) {
  const Result help = runSnap({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* part : {"--keys-file FILE", "leading zeros", "--version"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  const Result version = runSnap({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "syllogrid-snap 2.1.0\n");
}

// Standard output that takes nothing: a device node like /dev/full, made here (as root only).
// The failure is status 1 and one line that says what could not be written, and why.
TEST_F(SnapToolTest, FailedWriteOfStandardOutputIsStatusOneAndSaysSo) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  const fs::path full = folder / "full";
  const fs::path errors = folder / "errors.txt";
  ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)), 0);
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--help"}, {"--version"}, {"--text", "--state"}}) {
    const std::string command = quoted(SNAP_TOOL) + " " + arguments[0] +
                                (arguments.size() > 1 ? " " + arguments[1] : "") + " >" +
                                quoted(full.string()) + " 2>" + quoted(errors.string());
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << arguments[0];
    std::ifstream said(errors);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(said), {}),
              "syllogrid-snap: cannot write to standard output: No space left on device\n")
        << arguments[0];
  }
}

TEST_F(SnapToolTest, KeysFileReadsTheSameKeysWithoutItsFinalNewline) {
  const fs::path keys = folder / "keys.txt";
  std::ofstream(keys) << "A<Enter>K\n";
  const Result fromFile = runSnap({"--keys-file", keys.string(), "--state", "--text"});
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, runSnap({"--keys", "A<Enter>K", "--state", "--text"}).out);
  const Result fromInput = runSnap({"--keys-file", "-", "--state"}, "", keys.string());
  EXPECT_EQ(fromInput.out, runSnap({"--keys", "A<Enter>K", "--state"}).out);
  // Only one final newline goes; one before it is a key.
  std::ofstream(keys) << "A\n\n";
  EXPECT_EQ(runSnap({"--keys-file", keys.string(), "--state"}).out,
            runSnap({"--keys", "A\n", "--state"}).out);

  // Longer than any one argument may be.
  std::string script;
  for (int i = 0; i < 40000; ++i) script += "AE<Esc>";
  std::ofstream(keys) << script << "K";
  const Result longScript = runSnap({"--keys-file", keys.string(), "--state"});
  EXPECT_EQ(longScript.status, 0) << longScript.err;
  EXPECT_NE(longScript.out.find("\"keyText\":\"K\""), std::string::npos) << longScript.out;

  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--keys", "A", "--keys-file", keys.string()},
                                             {"--keys-file", keys.string(), "--keys=A"},
                                             {"--keys-file", (folder / "missing").string()},
                                             {"--keys-file", folder.string()},
                                             {"--keys-file", ""}}) {
    const Result bad = runSnap(arguments);
    EXPECT_EQ(bad.status, 2) << arguments.back();
    EXPECT_EQ(bad.out, "");
    EXPECT_TRUE(isBadUsage(bad.err)) << bad.err;
  }

  // A fault that the tutor reaches only after many keys is bad usage all the same: nothing is
  // printed and no picture written.
  std::ofstream(keys) << script << "<Nope>\n";
  const fs::path png = folder / "never.png";
  const Result late = runSnap({"--keys-file", keys.string(), "--png", png.string(), "--text"});
  EXPECT_EQ(late.status, 2);
  EXPECT_EQ(late.out, "");
  EXPECT_EQ(late.err.substr(0, 48), "syllogrid-snap: unknown key name \"<Nope>\" in --k");
  EXPECT_FALSE(fs::exists(png));
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Where --png writes, by what is at the path: a new name or a regular file is replaced whole
// with its mode kept, a link is followed, and anything else is written into, never replaced.
TEST_F(SnapToolTest, PngGoesWhereThePathLeads) {
  const std::string png = runSnap({"--png", (folder / "reference.png").string()}).err.empty()
                              ? fileText(folder / "reference.png")
                              : std::string();
  ASSERT_FALSE(png.empty());
  fs::remove(folder / "reference.png");
  const bool root = ::geteuid() == 0;

  // A regular file, written only by its owner: replaced, still 0600.
  std::ofstream(folder / "own.png") << "old";
  fs::permissions(folder / "own.png", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(runSnap({"--png", (folder / "own.png").string()}).status, 0);
  EXPECT_EQ(fileText(folder / "own.png"), png);
  EXPECT_EQ(fs::status(folder / "own.png").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // A link, relative, through another link: the final file is written, the links stay.
  fs::create_directory(folder / "sub");
  std::ofstream(folder / "sub" / "target.png") << "old";
  fs::create_symlink("sub/target.png", folder / "first");
  fs::create_symlink("first", folder / "second");
  EXPECT_EQ(runSnap({"--png", (folder / "second").string()}).status, 0);
  EXPECT_TRUE(fs::is_symlink(folder / "second"));
  EXPECT_TRUE(fs::is_symlink(folder / "first"));
  EXPECT_EQ(fileText(folder / "sub" / "target.png"), png);

  // A link to a name not there yet: the name is made.
  fs::create_symlink("sub/made.png", folder / "dangling");
  EXPECT_EQ(runSnap({"--png", (folder / "dangling").string()}).status, 0);
  EXPECT_TRUE(fs::is_symlink(folder / "dangling"));
  EXPECT_EQ(fileText(folder / "sub" / "made.png"), png);

  // The longest name a folder takes: the temporary name beside it still fits.
  const fs::path longName = folder / (std::string(249, 'n') + ".png");
  EXPECT_EQ(runSnap({"--png", longName.string()}).status, 0);
  EXPECT_EQ(fileText(longName), png);

  // A FIFO with a reader gets the PNG through it and stays a FIFO.
  const fs::path fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string readBack;
  std::thread reader([&] { readBack = fileText(fifo); });
  const Result throughFifo = runSnap({"--png", fifo.string()});
  reader.join();
  EXPECT_EQ(throughFifo.status, 0) << throughFifo.err;
  EXPECT_EQ(readBack, png);
  EXPECT_TRUE(fs::is_fifo(fifo));

  // A FIFO that nobody reads is refused at once, not waited on.
  const Result unread = runSnap({"--png", fifo.string()});
  EXPECT_EQ(unread.status, 1);
  EXPECT_EQ(std::count(unread.err.begin(), unread.err.end(), '\n'), 1) << unread.err;
  EXPECT_TRUE(fs::is_fifo(fifo));

  if (root) {
    // Device nodes of its own, like /dev/null and /dev/full: written into, kept as they are.
    const fs::path null = folder / "null";
    const fs::path full = folder / "full";
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)), 0);
    EXPECT_EQ(runSnap({"--png", null.string()}).status, 0);
    EXPECT_TRUE(fs::is_character_file(null));
    const Result onFull = runSnap({"--png", full.string()});
    EXPECT_EQ(onFull.status, 1);
    EXPECT_EQ(std::count(onFull.err.begin(), onFull.err.end(), '\n'), 1) << onFull.err;
    EXPECT_TRUE(fs::is_character_file(full));
  }

  // No temporary file is left behind anywhere.
  std::vector<std::string> expected = {
      "dangling", "fifo", "first", "own.png", "second", "sub", longName.filename().string()};
  if (root) expected.insert(expected.end(), {"full", "null"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(namesIn(folder), expected);
  EXPECT_EQ(namesIn(folder / "sub"), (std::vector<std::string>{"made.png", "target.png"}));
}

// A write that fails half-way (here at the file size limit) leaves the old file as it was.
TEST_F(SnapToolTest, FailedPngWriteKeepsTheOldFile) {
  const fs::path png = folder / "kept.png";
  std::ofstream(png) << "old";
  const Result result = runSnap({"--png", png.string(), "--text"}, "ulimit -f 1; ");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_EQ(fileText(png), "old");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"kept.png"});
}

TEST_F(SnapToolTest, UnwritablePngGivesOneLineAndExitOne) {
  for (const fs::path& target : {folder / "missing-folder" / "x.png", folder}) {
    const Result result = runSnap({"--png", target.string(), "--text"});
    EXPECT_EQ(result.status, 1) << target;
    EXPECT_EQ(result.out, "") << target;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
  EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
}  // namespace syllogrid
