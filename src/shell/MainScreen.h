// The main screen: the three circles of the diagram with their labels, the frame, the title
// block and the letter menu.
#pragma once

#include <string_view>

#include "shell/ScreenLayout.h"
#include "shell/Tutor.h"

namespace syllogrid {

// The notice label of the title block (its last "c" is ringed by a small circle) and the
// author line under "      By".
constexpr std::string_view NoticeLabel = "Syllogrid  c";
constexpr std::string_view AuthorLine = "Syllogrid Team";
static_assert(NoticeLabel.size() == 12 && NoticeLabel.back() == 'c');
static_assert(AuthorLine.size() <= 15);

// The title block's texts start in this column; the notice label is on row 5.
constexpr int TitleColumn = 65;
constexpr int NoticeRow = 5;
// The cell of the notice's last "c", and the small circle that rings it, drawn after the
// texts, so that the two read as a circled c.
constexpr int NoticeMarkColumn = TitleColumn + static_cast<int>(NoticeLabel.size()) - 1;
constexpr Point NoticeCircleCentre = {602, 36};
constexpr int NoticeCircleRadius = 9;
static_assert(NoticeMarkColumn == 76);

// The note that the Boolean reading is in force, at ReadingNoteRow and ReadingNoteColumn.
constexpr std::string_view BooleanReadingNote = "Boolean reading";
static_assert(ReadingNoteColumn + static_cast<int>(BooleanReadingNote.size()) - 1 < TextColumns,
              "the note keeps off the last cell of the screen");

// What a window's title adds to the tutor's title under the Boolean reading.
constexpr std::string_view BooleanReadingTitleNote = " (Boolean reading)";

// The note a window's title adds to the tutor's title under a reading: none for the
// traditional one.
constexpr std::string_view readingTitleNote(Reading reading) {
  return reading == Reading::Boolean ? BooleanReadingTitleNote : std::string_view();
}

// Clears the screen, draws the picture and the menu, and empties the premise entry.
void drawMainScreen(Tutor& tutor);

// Under the Boolean reading, prints its note; the cursor stays where it was. Every screen that
// starts from a cleared screen calls it.
void showReadingNote(Tutor& tutor);

// Prints the letter menu from MenuRow; in Guided mode only its letter lines.
void showMenu(Tutor& tutor);

}  // namespace syllogrid
