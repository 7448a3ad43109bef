// Tests of the note of the Boolean reading: on every screen of the tutor, in cells that no
// screen writes otherwise, and nowhere under the traditional reading.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "ScreenLines.h"
#include "frontends/headless/ScriptedRun.h"

namespace syllogrid {
namespace {

using testing::screenRow;

struct Script {
  const char* name;
  std::deque<std::string> keys;
  // Whether the screen shows the same form under both readings, so that only the note tells
  // them apart below the diagram.
  bool sameBelowDiagram;
};

// One script for each screen: the main screen, premise entry, a question and its verdict,
// the review and its end, and the farewell screen.
const Script scripts[] = {
    {"main screen", {}, true},
    {"one premise", {"A"}, true},
    {"two premises", {"A", "K"}, true},
    {"two particular premises", {"C", "K"}, true},
    {"question", {"T"}, false},
    {"verdict", {"T", "V"}, false},
    {"second question", {"T", "V", "T", "I"}, false},
    {"start over", {"T", "V", "S"}, true},
    {"review", {"R"}, true},
    {"review, diagram 3", {"R", " ", " "}, true},
    {"review stopped", {"R", " ", "S"}, true},
    {"farewell", {"Q"}, true},
    {"farewell after the review", {"R", "q"}, true},
};

TEST(ReadingScreensTest, BooleanNoteStandsOnEveryScreenAndCoversNothing) {
  for (const Script& script : scripts) {
    ScriptedRun traditional(script.keys, TutorOptions{4U, Reading::Traditional});
    ScriptedRun boolean(script.keys, TutorOptions{4U, Reading::Boolean});
    const std::string traditionalLast = screenRow(traditional.frame(), 25);
    const std::string booleanLast = screenRow(boolean.frame(), 25);
    EXPECT_EQ(booleanLast.substr(64), "Boolean reading ") << script.name;
    EXPECT_EQ(traditionalLast.substr(64), std::string(16, ' ')) << script.name;
    EXPECT_EQ(booleanLast.substr(0, 64), traditionalLast.substr(0, 64)) << script.name;
    if (!script.sameBelowDiagram) continue;
    for (int row = 13; row <= 24; ++row) {
      EXPECT_EQ(screenRow(boolean.frame(), row), screenRow(traditional.frame(), row))
          << script.name << ", row " << row;
    }
    EXPECT_EQ(boolean.state(), traditional.state()) << script.name;
  }
}

}  // namespace
}  // namespace syllogrid
