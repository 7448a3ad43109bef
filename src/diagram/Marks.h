// The marks of particular premises and of implied existence.
//
// A particular premise says that one of a pair of regions holds something. Its mark routine
// reads the test points of both regions off the screen and takes the first rule that
// applies: both open, the straddle mark across the line between them; the key region shaded,
// an "x" in the other region's cell; otherwise an "x" in the key region's cell. The six
// routines differ only in their row of the mark table. Once an entry holds two premises,
// markExistentialImport adds the marks that its universal premises imply when their terms
// are taken to be non-empty, as the traditional reading takes them; the Boolean reading takes
// no term to name anything and adds none. No mark covers a test point, so running the
// routines again on the same shading paints the same pixels. Every mark drawn is noted in the
// diagram's record, with where it stands and what it was drawn for.
#pragma once

#include <array>
#include <string_view>

#include "diagram/DiagramGeometry.h"
#include "diagram/DiagramRecord.h"
#include "screen/Screen.h"
#include "state/Reading.h"
#include "state/TutorState.h"

namespace syllogrid {

// [SECTION] The mark rule

// Where a mark routine puts its mark.
enum class MarkPlace {
  Straddle,   // both regions open: across the line between them
  OtherCell,  // the key region shaded: inside the other region
  KeyCell,    // otherwise: inside the key region
};

// The mark rule, from the colours read at the key and the other region's test points.
constexpr MarkPlace chooseMarkPlace(Colour keyReading, Colour otherReading) {
  if (keyReading == OpenColour && otherReading == OpenColour) return MarkPlace::Straddle;
  if (keyReading == ShadeColour) return MarkPlace::OtherCell;
  return MarkPlace::KeyCell;
}

// [SECTION] Marks and the mark table

enum class MarkShape {
  Letter,  // an "x" printed in a text cell
  Figure,  // the straddle figure drawn from a start point
  DoesNotArise,
};

// One mark: an "x" at (row, column), or the straddle figure from start.
struct Mark {
  MarkShape shape = MarkShape::DoesNotArise;
  int row = 0;
  int column = 0;
  Point start;
  friend bool operator==(const Mark&, const Mark&) = default;
};

constexpr Mark cellMark(int row, int column) {
  return {MarkShape::Letter, row, column, {}};
}
constexpr Mark figureMark(int x, int y) {
  return {MarkShape::Figure, 0, 0, {x, y}};
}
constexpr Mark NoMark = {};

// The text printed for an "x" mark.
constexpr std::string_view MarkLetter = "x";

struct MarkRow {
  std::string_view name;
  Region key;
  Region other;
  Mark bothOpen;
  Mark keyShaded;
  Mark otherwise;
};

// clang-format off
constexpr std::array<MarkRow, 6> MarkTable = {{
    {"markSomeMP",    RegionSPM, RegionPM, figureMark(242, 38), cellMark(6, 33), cellMark(5, 29)},
    {"markSomeMS",    RegionSPM, RegionSM, figureMark(214, 38), cellMark(6, 26), cellMark(5, 29)},
    {"markSomeMNotP", RegionSM,  RegionM,  cellMark(7, 26),     cellMark(8, 30), cellMark(6, 26)},
    {"markSomePNotM", RegionSP,  RegionP,  cellMark(3, 31),     cellMark(4, 35), NoMark},
    {"markSomeMNotS", RegionPM,  RegionM,  cellMark(7, 33),     cellMark(8, 30), cellMark(6, 33)},
    {"markSomeSNotM", RegionSP,  RegionS,  figureMark(214, 18), cellMark(4, 23), NoMark},
}};
// clang-format on
static_assert(MarkTable.size() == 6);

// The mark of a row for a place chosen by the mark rule.
constexpr const Mark& markFor(const MarkRow& row, MarkPlace place) {
  switch (place) {
    case MarkPlace::Straddle:
      return row.bothOpen;
    case MarkPlace::OtherCell:
      return row.keyShaded;
    case MarkPlace::KeyCell:
      break;
  }
  return row.otherwise;
}

// Where the mark of a row for a place stands: across the line between the key and the other
// region, or inside one of them.
constexpr MarkSpot spotFor(const MarkRow& row, MarkPlace place) {
  const RegionIndex key = regionIndex(row.key);
  const RegionIndex other = regionIndex(row.other);
  switch (place) {
    case MarkPlace::Straddle:
      return {key < other ? key : other, key < other ? other : key};
    case MarkPlace::OtherCell:
      return {other, std::nullopt};
    case MarkPlace::KeyCell:
      break;
  }
  return {key, std::nullopt};
}

// [SECTION] Routines

// Reads the row's two test points, applies the mark rule, draws the chosen mark and records
// it as drawn for `source`. A row whose chosen mark does not arise draws nothing.
void applyMarkRow(Screen& screen, DiagramRecord& record, const MarkRow& row, MarkSource source);

// Draws one mark: an "x" in its cell, or the straddle figure.
void drawMark(Screen& screen, const Mark& mark);

// "Some M are P" and "Some P are M".
void markSomeMP(Screen& screen, DiagramRecord& record);
// "Some M are S" and "Some S are M".
void markSomeMS(Screen& screen, DiagramRecord& record);
// "Some M are not P".
void markSomeMNotP(Screen& screen, DiagramRecord& record);
// "Some P are not M".
void markSomePNotM(Screen& screen, DiagramRecord& record);
// "Some M are not S".
void markSomeMNotS(Screen& screen, DiagramRecord& record);
// "Some S are not M".
void markSomeSNotM(Screen& screen, DiagramRecord& record);

// The three pen strings of the straddle figure, run in this order from its start point.
// clang-format off
constexpr std::array<std::string_view, 3> StraddlePenStrings = {
    "C7 H1R1L1F1 C1 F2L1H2F2",
    "BR1 E2 BE1 C7 R2L2BG1 C1 R1G2   ",
    "BR1BD1 F1L1H1 BL2 G1L1E1 BG2 C7 R2",
};
// clang-format on
static_assert(StraddlePenStrings[1].size() == 32);
static_assert(BlankingColour == 7, "the pen strings blank with C7");

// The straddle figure's centre lies this many pixels right of and below its start point.
constexpr int StraddleCentreOffset = 2;

// The straddle figure: an X of colour 1, five rows high and seven columns wide, centred two
// pixels right of and below `start`, with a few colour 7 pixels that break the circle line
// just outside its corners so that the X stands out on the line. It stands for an "x" in the
// cell that holds its centre, while every pixel it drew stays in place.
void drawStraddleMark(Screen& screen, Point start);

// For premise positions 1 and 2 of recordedKinds, the marks implied by the universal kind
// recorded there: an affirmative kind gives "Some M are P" or "Some M are S", a negative one
// both "Some ... are not ..." marks of its side. Under the Boolean reading, nothing.
void markExistentialImport(Screen& screen, DiagramRecord& record,
                           const RecordedKinds& recordedKinds, Reading reading);

}  // namespace syllogrid
