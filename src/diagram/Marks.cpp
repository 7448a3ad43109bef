// The mark routines, the straddle figure and the marks of implied existence.
#include "diagram/Marks.h"

namespace syllogrid {

namespace {

// The routines reach their rows by index, so reordering MarkTable stops the build here instead of
// letting a routine draw another premise's mark.
static_assert(MarkTable[0].name == "markSomeMP" && MarkTable[1].name == "markSomeMS" &&
                  MarkTable[2].name == "markSomeMNotP" && MarkTable[3].name == "markSomePNotM" &&
                  MarkTable[4].name == "markSomeMNotS" && MarkTable[5].name == "markSomeSNotM",
              "each routine below takes the row of its name");

// The rows of the implied marks, by the premise each one diagrams.
constexpr const MarkRow& SomeMP = MarkTable[0];
constexpr const MarkRow& SomeMS = MarkTable[1];
constexpr const MarkRow& SomeMNotP = MarkTable[2];
constexpr const MarkRow& SomePNotM = MarkTable[3];
constexpr const MarkRow& SomeMNotS = MarkTable[4];
constexpr const MarkRow& SomeSNotM = MarkTable[5];

}  // namespace

// Only paints. The record is written by applyMarkRow, so a mark drawn by calling this directly
// would be missing from describeDiagram's words.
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

void applyMarkRow(Screen& screen, DiagramRecord& record, const MarkRow& row, MarkSource source) {
  // The choice rests on pixels, so the shading must already be on the screen. For SomeMP with SPM
  // shaded, the place is OtherCell: the "x" goes to cell (6, 33) and the spot is region 5 (PM)
  // alone.
  const Colour keyReading = screen.readPixel(row.key.test);
  const Colour otherReading = screen.readPixel(row.other.test);
  const MarkPlace place = chooseMarkPlace(keyReading, otherReading);
  const Mark& mark = markFor(row, place);
  // Reached by SomePNotM and SomeSNotM when their key region SP is open and the other region is
  // shaded; neither the screen nor the record changes.
  if (mark.shape == MarkShape::DoesNotArise) return;
  drawMark(screen, mark);
  record.recordMark(spotFor(row, place), source);
}

void markSomeMP(Screen& screen, DiagramRecord& record) {
  applyMarkRow(screen, record, SomeMP, MarkSource::Premise);
}
void markSomeMS(Screen& screen, DiagramRecord& record) {
  applyMarkRow(screen, record, SomeMS, MarkSource::Premise);
}
void markSomeMNotP(Screen& screen, DiagramRecord& record) {
  applyMarkRow(screen, record, SomeMNotP, MarkSource::Premise);
}
void markSomePNotM(Screen& screen, DiagramRecord& record) {
  applyMarkRow(screen, record, SomePNotM, MarkSource::Premise);
}
void markSomeMNotS(Screen& screen, DiagramRecord& record) {
  applyMarkRow(screen, record, SomeMNotS, MarkSource::Premise);
}
void markSomeSNotM(Screen& screen, DiagramRecord& record) {
  applyMarkRow(screen, record, SomeSNotM, MarkSource::Premise);
}

void drawStraddleMark(Screen& screen, Point start) {
  screen.startFigure();
  screen.setPoint(start);
  screen.plot(ForegroundColour);
  for (std::string_view pen : StraddlePenStrings) screen.runPen(pen);
  // The centre is worked out from `start`, not from where the pen stopped: a start of (242, 38)
  // gives (244, 40).
  screen.finishFigure(MarkLetter[0],
                      {start.x + StraddleCentreOffset, start.y + StraddleCentreOffset});
}

// Goes through the same rule as the premises' marks but notes them in importMarks. A spot wanted
// by both is set in both sets, and describeDiagram then names it once, as the premise's.
void markExistentialImport(Screen& screen, DiagramRecord& record,
                           const RecordedKinds& recordedKinds, Reading reading) {
  if (reading == Reading::Boolean) return;
  auto implied = [&](const MarkRow& row) {
    applyMarkRow(screen, record, row, MarkSource::ExistentialImport);
  };
  // Two equal kinds do no harm: the second pass sets the same bits and paints the same pixels.
  for (UniversalKind kind : recordedKinds) {
    switch (kind) {
      case UniversalKind::MajorAffirmative:
        implied(SomeMP);
        break;
      case UniversalKind::MajorNegative:
        // A negative kind needs a mark for each of its two terms, here M and P. With SM and M both
        // open, the first row prints at cell (7, 26) and records the line {2, 4}.
        implied(SomeMNotP);
        implied(SomePNotM);
        break;
      case UniversalKind::MinorAffirmative:
        implied(SomeMS);
        break;
      case UniversalKind::MinorNegative:
        implied(SomeMNotS);
        implied(SomeSNotM);
        break;
      case UniversalKind::None:
        break;
    }
  }
}

}  // namespace syllogrid
