// The mark routines, the straddle figure and the marks of implied existence.
#include "diagram/Marks.h"

namespace syllogrid {

namespace {

static_assert(MarkTable[0].name == "markSomeMP" && MarkTable[1].name == "markSomeMS" &&
                  MarkTable[2].name == "markSomeMNotP" && MarkTable[3].name == "markSomePNotM" &&
                  MarkTable[4].name == "markSomeMNotS" && MarkTable[5].name == "markSomeSNotM",
              "each routine below takes the row of its name");

}  // namespace

void drawMark(Screen& screen, const Mark& mark) {
  switch (mark.shape) {
    case MarkShape::Letter:
      screen.moveCursor(mark.row, mark.column);
      screen.printText(MarkLetter, EndLine::No);
      return;
    case MarkShape::Figure:
      drawStraddleMark(screen, mark.start);
      return;
    case MarkShape::DoesNotArise:
      return;
  }
}

void applyMarkRow(Screen& screen, const MarkRow& row) {
  const Colour keyReading = screen.readPixel(row.key.test);
  const Colour otherReading = screen.readPixel(row.other.test);
  drawMark(screen, markFor(row, chooseMarkPlace(keyReading, otherReading)));
}

void markSomeMP(Screen& screen) {
  applyMarkRow(screen, MarkTable[0]);
}
void markSomeMS(Screen& screen) {
  applyMarkRow(screen, MarkTable[1]);
}
void markSomeMNotP(Screen& screen) {
  applyMarkRow(screen, MarkTable[2]);
}
void markSomePNotM(Screen& screen) {
  applyMarkRow(screen, MarkTable[3]);
}
void markSomeMNotS(Screen& screen) {
  applyMarkRow(screen, MarkTable[4]);
}
void markSomeSNotM(Screen& screen) {
  applyMarkRow(screen, MarkTable[5]);
}

void drawStraddleMark(Screen& screen, Point start) {
  screen.startFigure();
  screen.setPoint(start);
  screen.plot(ForegroundColour);
  for (std::string_view pen : StraddlePenStrings) screen.runPen(pen);
  screen.finishFigure(MarkLetter[0],
                      {start.x + StraddleCentreOffset, start.y + StraddleCentreOffset});
}

void markExistentialImport(Screen& screen, const RecordedKinds& recordedKinds, Reading reading) {
  if (reading == Reading::Boolean) return;
  for (UniversalKind kind : recordedKinds) {
    switch (kind) {
      case UniversalKind::MajorAffirmative:
        markSomeMP(screen);
        break;
      case UniversalKind::MajorNegative:
        markSomeMNotP(screen);
        markSomePNotM(screen);
        break;
      case UniversalKind::MinorAffirmative:
        markSomeMS(screen);
        break;
      case UniversalKind::MinorNegative:
        markSomeMNotS(screen);
        markSomeSNotM(screen);
        break;
      case UniversalKind::None:
        break;
    }
  }
}

}  // namespace syllogrid
