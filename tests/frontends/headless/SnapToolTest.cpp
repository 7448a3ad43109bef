// syllogrid-snap end to end: its outputs, their order, the PNG it writes, and every kind of
// bad usage, each with one line on standard error and no file written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PngDecode.h"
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

Result runSnap(const std::vector<std::string>& arguments) {
  const fs::path errFile = uniqueTemporary("snap-err-");
  std::string command = quoted(SNAP_TOOL);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  command += " 2>" + quoted(errFile.string()) + " </dev/null";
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
  const std::string expectedState = stateJson(reference.state(), false) + "\n";
  EXPECT_EQ(result.out, reference.text() + expectedState);
  EXPECT_EQ(result.out.size(), 25U * 81U + expectedState.size());
}

TEST_F(SnapToolTest, StateNamesEveryFieldAndEscapesExtendedKeys) {
  const Result result = runSnap({"--keys", "x<F1>", "--state"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "{\"keyText\":\"\\u0000;\",\"entryState\":0,\"premiseCount\":0,\"universalKind\":0,"
            "\"recordedKinds\":[0,0],\"majorPremiseText\":\"\",\"minorPremiseText\":\"\","
            "\"tutorMode\":0,\"correctCount\":0,\"attemptCount\":0,\"firstCode\":0,"
            "\"secondCode\":0,\"currentForm\":0,\"ended\":false}\n");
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
  const auto decoded = testing::decodeStoredPng(bytes);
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
      {"--bogus"},      {"extra"},           {"--keys"},           {"--seed"},
      {"--png"},        {"--seed", "abc"},   {"--seed", "-1"},     {"--seed", "4294967296"},
      {"--seed", ""},   {"--keys", "AB<Up"}, {"--keys", "<Nope>"}, {"--text=yes"},
      {"--scale", "0"}, {"--scale", "9"},    {"--scale", "2x"},    {"--scale"},
  };
  for (std::vector<std::string> arguments : cases) {
    arguments.insert(arguments.begin(), {"--png", png.string()});
    const Result result = runSnap(arguments);
    std::string shown;
    for (const std::string& a : arguments) shown += a + " ";
    EXPECT_EQ(result.status, 2) << shown;
    EXPECT_EQ(result.out, "") << shown;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << shown << result.err;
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
    const auto decoded = testing::decodeStoredPng({std::istreambuf_iterator<char>(in), {}});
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
  EXPECT_EQ(alone.err,
            "syllogrid-snap: --scale needs --png (usage: syllogrid-snap [--keys KEYS] "
            "[--seed N] [--png FILE [--scale N]] [--text] [--state])\n");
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

TEST_F(SnapToolTest, SeedAcceptsTheWholeUnsignedRange) {
  for (const char* seed : {"0", "4294967295", "12345"}) {
    EXPECT_EQ(runSnap({"--seed", seed, "--state"}).status, 0) << seed;
  }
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
