// The premise rows and prompts that premise entry writes over the menu: rows 13 and 14 show
// the premises entered so far and only the letters that can still be taken; while one premise
// is in, rows 18 to 22 ask for the second; a complete entry in Free mode shows the test line
// at row 18.
#pragma once

#include <string_view>

#include "shell/ScreenLayout.h"
#include "shell/Tutor.h"

namespace syllogrid {

// clang-format off
constexpr std::string_view PremiseArrow        = "------------------------------------------------------------> ";
constexpr std::string_view RemainingMajorLine  = "-------------   C=MiP   D=PiM   -------------   G=MoP   H=PoM";
constexpr std::string_view RemainingMinorLine  = "-------------   K=MiS   L=SiM   -------------   O=MoS   P=SoM";
constexpr std::string_view TestLine            = "              T=Test Your Venn Diagramming Skills                  ";
constexpr std::string_view SecondPremisePrompt = "Press a letter from those remaining to diagram the second premise. ";
// clang-format on

static_assert(PremiseArrow.size() == 62);
static_assert(RemainingMajorLine.size() == 61 && RemainingMinorLine.size() == 61);
static_assert(TestLine.size() == 67 && SecondPremisePrompt.size() == 67);
// The longest premise text must fit in the columns left after the arrow.
static_assert(PremiseArrow.size() + 16 <= 80);

// Counts the premise just entered, records universalKind at its position, completes the entry
// at the second premise and rewrites the premise rows by entryState.
void showPremiseLines(Tutor& tutor);

// Asks for the second premise at row 18 (a blank row in Guided mode) and blanks rows 19 to 22.
void showPrompt(Tutor& tutor);

}  // namespace syllogrid
