// Tests of the premise lines and prompts: keys in, the rows under the diagram out, as text.
// Each screen shows rows 13 to 25 with their trailing blanks cut off.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "EntryFixture.h"
#include "frontends/headless/ScriptedRun.h"
#include "shell/MainScreen.h"

namespace syllogrid {
namespace {

// Rows 13 to 25 of a screen text, each without trailing blanks, one per line.
std::string lowerRows(const std::string& screen) {
  std::istringstream lines(screen);
  std::string line;
  std::string rows;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (number < 13) continue;
    line.erase(line.find_last_not_of(' ') + 1);
    rows += line + "\n";
  }
  return rows;
}

// Splits a text into lines so that a failure names the row that differs.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct ScreenCase {
  std::deque<std::string> keys;
  const char* rows;
};

// clang-format off
const ScreenCase freeModeScreens[] = {
    {{"A"}, R"(------------------------------------------------------------>  All M are P
I=MaS   J=SaM   K=MiS   L=SiM   M=MeS   N=SeM   O=MoS   P=SoM

S=Start Over        R=Review All Venn Diagrams         Q=Quit

Press a letter from those remaining to diagram the second premise.







)"},
    {{"C"}, R"(------------------------------------------------------------> Some M are P
-------------   K=MiS   L=SiM   -------------   O=MoS   P=SoM

S=Start Over        R=Review All Venn Diagrams         Q=Quit

Press a letter from those remaining to diagram the second premise.







)"},
    {{"k"}, R"(-------------   C=MiP   D=PiM   -------------   G=MoP   H=PoM
------------------------------------------------------------> Some M are S

S=Start Over        R=Review All Venn Diagrams         Q=Quit

Press a letter from those remaining to diagram the second premise.







)"},
    {{"I"}, R"(A=MaP   B=PaM   C=MiP   D=PiM   E=MeP   F=PeM   G=MoP   H=PoM
------------------------------------------------------------>  All M are S

S=Start Over        R=Review All Venn Diagrams         Q=Quit

Press a letter from those remaining to diagram the second premise.







)"},
    {{"A", "K"}, R"(------------------------------------------------------------>  All M are P
------------------------------------------------------------> Some M are S

S=Start Over        R=Review All Venn Diagrams         Q=Quit

              T=Test Your Venn Diagramming Skills







)"},
    {{"o", "g"}, R"(------------------------------------------------------------> Some M are not P
------------------------------------------------------------> Some M are not S

S=Start Over        R=Review All Venn Diagrams         Q=Quit

              T=Test Your Venn Diagramming Skills







)"},
    {{"N", "F"}, R"(------------------------------------------------------------>   No P are M
------------------------------------------------------------>   No S are M

S=Start Over        R=Review All Venn Diagrams         Q=Quit

              T=Test Your Venn Diagramming Skills







)"},
};
// clang-format on

TEST(PremiseLinesTest, FreeModeScreensShowPremiseRowsRemainingLettersPromptAndTestLine) {
  for (const ScreenCase& c : freeModeScreens) {
    std::string keys;
    for (const std::string& key : c.keys) keys += key;
    const ScriptedRun run(c.keys);
    EXPECT_EQ(linesOf(lowerRows(run.text())), linesOf(c.rows)) << keys;
  }
}

TEST(PremiseLinesTest, WorkedExampleShowsItsXBesideThePremiseRows) {
  const ScriptedRun run({"A", "K"});
  EXPECT_EQ(readCell(run.frame(), 5, 29), 'x');
}

using GuidedPremiseLinesTest = EntryFixture;

TEST_F(GuidedPremiseLinesTest, GuidedModeBlanksThePromptAndShowsNoTestLine) {
  tutor.state.tutorMode = TutorMode::Guided;
  drawMainScreen(tutor);
  press("A");
  EXPECT_EQ(row(13).substr(0, 74),
            "------------------------------------------------------------>  All M are P");
  EXPECT_EQ(row(14).substr(0, 61), "I=MaS   J=SaM   K=MiS   L=SiM   M=MeS   N=SeM   O=MoS   P=SoM");
  for (int r = 15; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << "row " << r;
  press("K");
  EXPECT_EQ(row(14).substr(0, 74),
            "------------------------------------------------------------> Some M are S");
  for (int r = 15; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << "row " << r;
}

TEST_F(GuidedPremiseLinesTest, PromptCoversTheLowerMenuAndLeavesTheCommandLine) {
  // After the first premise the test entry, the instruction and the note are gone, and the
  // command line of row 16 stays.
  press("E");
  EXPECT_EQ(row(16).substr(0, 61), "S=Start Over        R=Review All Venn Diagrams         Q=Quit");
  for (int r = 19; r <= 22; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << "row " << r;
  press("M");
  // The test line has its "T" in column 15, one left of the menu's entry for the test.
  EXPECT_EQ(row(18).find('T'), 14U);
}

}  // namespace
}  // namespace syllogrid
