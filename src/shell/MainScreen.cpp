// Drawing of the main screen. Positions are fixed: nothing here depends on the screen size.
#include "shell/MainScreen.h"

#include <array>
#include <string>

#include "diagram/DiagramGeometry.h"
#include "shell/ScreenLayout.h"

namespace syllogrid {

namespace {

struct LabelledCircle {
  Point centre;
  int radius = 0;
  std::string_view label;
  int labelRow = 0;
  int labelColumn = 0;
};

// clang-format off
constexpr std::array<LabelledCircle, 3> DiagramCircles = {{
    {CircleSCentre, DiagramCircleRadius, "S",  3, 18},
    {CircleMCentre, DiagramCircleRadius, "M", 11, 29},
    {CirclePCentre, DiagramCircleRadius, "P",  3, 40},
}};
// clang-format on

// clang-format off
constexpr std::array<std::string_view, 3> MenuLettersAndGap = {
    "A=MaP   B=PaM   C=MiP   D=PiM   E=MeP   F=PeM   G=MoP   H=PoM",
    "I=MaS   J=SaM   K=MiS   L=SiM   M=MeS   N=SeM   O=MoS   P=SoM",
    "",
};
// Kept apart from the letter lines because Guided mode leaves these out; in the other case they
// follow directly on the rows below.
constexpr std::array<std::string_view, 7> MenuCommands = {
    "S=Start Over        R=Review All Venn Diagrams         Q=Quit",
    "",
    "               T=Test Your Venn Diagramming Skills",
    "",
    "To diagram the premises of a syllogism select from letters A through P.",
    "NOTE: If there are one universal and one particular premise in the",
    "      syllogism then select the universal premise first.",
};
// clang-format on

void printAt(Screen& screen, int row, int column, std::string_view text) {
  // Text is placed by row and column counted from 1, unlike circles and boxes, which take pixels.
  // EndLine::No leaves the cursor on from the text, so the next print must place it itself.
  screen.moveCursor(row, column);
  screen.printText(text, EndLine::No);
}

// Everything the main screen's picture depends on, as the key the screen knows it by.
std::string mainScreenKey(const Tutor& tutor) {
  // Whatever changes the drawing must be in the key. Were the mode left out, going from the full
  // menu to Guided would keep the same key, and the command lines would stay on the screen as
  // cells taken to be right already.
  std::string key = tutor.state.tutorMode == TutorMode::Guided ? "main, letters only" : "main";
  key += tutor.options.reading == Reading::Boolean ? ", Boolean\n" : ", traditional\n";
  key += tutor.state.titleText;
  // The separator keeps title "AB" with no release apart from title "A" with release "B".
  key += '\n';
  key += tutor.state.releaseText;
  return key;
}

}  // namespace

// The calls up to finishPicture may depend only on what mainScreenKey covers and must not read the
// screen, because a repeated picture draws only the cells written since the last one.
void drawMainScreen(Tutor& tutor) {
  Screen& screen = tutor.screen;
  TutorState& state = tutor.state;
  // Drawn again over itself, only the cells changed since it was last drawn are drawn.
  screen.clearForPicture(mainScreenKey(tutor));
  tutor.diagram = {};
  tutor.diagram.circlesShown = true;
  for (const LabelledCircle& circle : DiagramCircles) {
    screen.setPoint(circle.centre);
    screen.drawCircle(circle.radius, ForegroundColour);
    printAt(screen, circle.labelRow, circle.labelColumn, circle.label);
  }
  for (const PixelBox& frame : {OuterFrame, DiagramFrame}) {
    screen.drawBox(frame.topLeft, frame.bottomRight, ForegroundColour);
  }
  printAt(screen, 3, TitleColumn, state.titleText);
  printAt(screen, NoticeRow, TitleColumn, NoticeLabel);
  printAt(screen, 7, TitleColumn, state.releaseText);
  printAt(screen, 9, TitleColumn, "      By");
  printAt(screen, 10, TitleColumn, AuthorLine);
  // Pixel (602, 36) lies in row 5, column 76, whose cell spans x 600–607 and y 32–39. Radius 9
  // reaches x 593–611, so the ring enters columns 75 and 77 too.
  screen.setPoint(NoticeCircleCentre);
  screen.drawCircle(NoticeCircleRadius, ForegroundColour);
  showReadingNote(tutor);
  showMenu(tutor);
  // Must follow the last drawing call: cells written after it count as changes and are drawn again
  // next time.
  screen.finishPicture();
  state.entryState = EntryState::Empty;
  state.premiseCount = 0;
  state.universalKind = UniversalKind::None;
  state.recordedKinds = {UniversalKind::None, UniversalKind::None};
}

void showMenu(Tutor& tutor) {
  Screen& screen = tutor.screen;
  screen.moveCursor(MenuRow, 1);
  for (std::string_view line : MenuLettersAndGap) screen.printText(line, EndLine::Yes);
  // Returning here erases nothing below the letters, so command lines already shown go only when
  // the screen is cleared.
  if (tutor.state.tutorMode == TutorMode::Guided) return;
  for (std::string_view line : MenuCommands) screen.printText(line, EndLine::Yes);
}

void showReadingNote(Tutor& tutor) {
  if (tutor.options.reading != Reading::Boolean) return;
  Screen& screen = tutor.screen;
  // Saved before printAt moves the cursor.
  const int row = screen.cursorRow();
  const int column = screen.cursorColumn();
  printAt(screen, ReadingNoteRow, ReadingNoteColumn, BooleanReadingNote);
  screen.moveCursor(row, column);
}

}  // namespace syllogrid
