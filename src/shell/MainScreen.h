// The main screen: the three circles of the diagram with their labels, the frame, the title
// block and the letter menu.
#pragma once

#include <string_view>

#include "shell/Tutor.h"

namespace syllogrid {

// The notice label of the title block (its last "c" is ringed by a small circle) and the
// author line under "      By".
constexpr std::string_view NoticeLabel = "Syllogrid  c";
constexpr std::string_view AuthorLine = "Syllogrid Team";
static_assert(NoticeLabel.size() == 12 && NoticeLabel.back() == 'c');
static_assert(AuthorLine.size() <= 15);

// Clears the screen, draws the picture and the menu, and empties the premise entry.
void drawMainScreen(Tutor& tutor);

// Prints the letter menu from MenuRow; in Guided mode only its letter lines.
void showMenu(Tutor& tutor);

}  // namespace syllogrid
