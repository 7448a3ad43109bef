// Where the tutor's screen puts things: the frame round the diagram and the title block, the
// part of the screen that holds the diagram, and the text rows of the menu, the premise rows,
// the prompts, the dialogues of the test and the review, and the reading's note. The core
// draws and prints at these places; the handouts crop the diagram by them, and the tests look
// at the diagram by them. The main screen's own picture (circles, labels, title block) is in
// MainScreen.cpp.
#pragma once

#include "screen/Framebuffer.h"

namespace syllogrid {

// [SECTION] Pixels

// A box outline from one corner pixel to the other, both included.
struct PixelBox {
  Point topLeft;
  Point bottomRight;
  constexpr bool contains(int x, int y) const {
    return x >= topLeft.x && x <= bottomRight.x && y >= topLeft.y && y <= bottomRight.y;
  }
};

// The outer frame round the diagram and the title block, and the inner frame round the
// diagram alone, whose right edge parts it from the title block.
constexpr PixelBox OuterFrame = {{0, 0}, {ScreenWidth - 1, 90}};
constexpr PixelBox DiagramFrame = {{0, 0}, {495, 90}};
static_assert(OuterFrame.topLeft == DiagramFrame.topLeft &&
              OuterFrame.bottomRight.y == DiagramFrame.bottomRight.y);

// A rectangle of the screen, in pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The part of the screen that holds the diagram: the three circles, their labels and every
// mark, inside the frames' top and bottom edges and clear of the review's counter and the
// title block.
constexpr PixelRect DiagramArea = {128, 4, 200, 86};
static_assert(DiagramArea.x > DiagramFrame.topLeft.x && DiagramArea.y > DiagramFrame.topLeft.y &&
              DiagramArea.x + DiagramArea.width - 1 < DiagramFrame.bottomRight.x &&
              DiagramArea.y + DiagramArea.height - 1 < DiagramFrame.bottomRight.y);

// [SECTION] Text rows

// The letter menu begins at this row; the premise rows then take its first two rows.
constexpr int MenuRow = 13;
constexpr int MajorPremiseRow = 13;
constexpr int MinorPremiseRow = 14;
// The prompt for the second premise, and the test line of a complete entry.
constexpr int PromptRow = 18;

// A test question: "Therefore: " and the conclusion from this cell, the question and the
// verdict below it, and the closing line at the last row.
constexpr int ConclusionRow = 15;
constexpr int ConclusionColumn = 52;
constexpr int ClosingRow = TextRows;

// The note that the Boolean reading is in force: on the last row, under the title block's
// texts, where no screen of the tutor writes (the test's closing line ends at column 55).
constexpr int ReadingNoteRow = TextRows;
constexpr int ReadingNoteColumn = 65;

// The review: the number of the diagram inside the frame's top left corner, and the help line.
constexpr int ReviewCounterRow = 2;
constexpr int ReviewCounterColumn = 2;
constexpr int ReviewHelpRow = 16;

}  // namespace syllogrid
