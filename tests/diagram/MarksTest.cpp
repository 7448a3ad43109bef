// Tests of the marks: the mark rule as a decision table, the pixels of the straddle figure,
// that no mark covers a test point, and the marks of premise pairs and of implied existence,
// each checked against a diagram built from its shading and the marks it should show.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DiagramFixture.h"
#include "PixelSet.h"
#include "diagram/Marks.h"
#include "diagram/Shading.h"
#include "entry/HandleKey.h"
#include "screen/CellReader.h"
#include "shell/ScreenLayout.h"

namespace syllogrid {
namespace {

TEST(MarkRuleTest, BothOpenStraddlesKeyShadedGoesToOtherOtherwiseKey) {
  struct Case {
    Colour key;
    Colour other;
    MarkPlace expected;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, MarkPlace::Straddle},
      {1, 0, MarkPlace::OtherCell},
      {1, 1, MarkPlace::OtherCell},
      {0, 1, MarkPlace::KeyCell},
      {1, 7, MarkPlace::OtherCell},
      {0, 7, MarkPlace::KeyCell},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(chooseMarkPlace(c.key, c.other), c.expected)
        << "key " << int{c.key} << ", other " << int{c.other};
  }
}

using testing::PixelSet;
using testing::pixelsOfColour;

TEST(StraddleFigureTest, DrawsTheXInColourOneAndBlanksFivePlusThreePixels) {
  Screen screen;
  const int X = 100;
  const int Y = 60;
  drawStraddleMark(screen, {X, Y});
  // clang-format off
  const PixelSet xPixels = {
      {X - 1, Y},     {X, Y},         {X + 4, Y},     {X + 5, Y},
      {X, Y + 1},     {X + 1, Y + 1}, {X + 3, Y + 1}, {X + 4, Y + 1},
      {X + 1, Y + 2}, {X + 2, Y + 2}, {X + 3, Y + 2},
      {X, Y + 3},     {X + 1, Y + 3}, {X + 3, Y + 3}, {X + 4, Y + 3},
      {X - 1, Y + 4}, {X, Y + 4},     {X + 4, Y + 4}, {X + 5, Y + 4},
  };
  const PixelSet blankingPixels = {
      {X - 1, Y - 1}, {X, Y - 1}, {X + 5, Y - 1}, {X + 6, Y - 1}, {X + 7, Y - 1},
      {X - 2, Y + 5}, {X - 1, Y + 5}, {X, Y + 5},
  };
  // clang-format on
  const PixelSet drawn = pixelsOfColour(screen, 1);
  const PixelSet blanked = pixelsOfColour(screen, BlankingColour);
  EXPECT_EQ(drawn, xPixels);
  EXPECT_EQ(blanked, blankingPixels);
  EXPECT_EQ(drawn.size() + blanked.size() + pixelsOfColour(screen, 0).size(),
            static_cast<std::size_t>(ScreenWidth) * ScreenHeight)
      << "no pixel of any other colour";
  EXPECT_EQ(screen.point(), (Point{X, Y + 5}));
  EXPECT_EQ(screen.drawingColour(), BlankingColour);
}

using MarksTest = DiagramFixture;

TEST_F(MarksTest, StraddleFiguresAreCentredOnACircleLine) {
  for (Point start : {Point{242, 38}, Point{214, 38}, Point{214, 18}}) {
    EXPECT_EQ(screen().readPixel({start.x + 2, start.y + 2}), ForegroundColour)
        << "figure from " << start.x << "," << start.y;
  }
}

// Every mark of the table, on an open diagram and on a fully shaded one, leaves every test
// point as it was; so the mark routines make the same choice however often they run.
TEST_F(MarksTest, NoMarkCoversATestPoint) {
  std::vector<Mark> marks;
  for (const MarkRow& row : MarkTable) {
    for (const Mark& mark : {row.bothOpen, row.keyShaded, row.otherwise}) {
      if (mark.shape != MarkShape::DoesNotArise) marks.push_back(mark);
    }
  }
  ASSERT_EQ(marks.size(), 16U);
  for (bool shadeAll : {false, true}) {
    for (const Mark& mark : marks) {
      startTutor(tutor);
      if (shadeAll) {
        for (const Region& region : DiagramRegions) shadeRegion(screen(), record(), region);
      }
      const std::vector<Colour> before = testPointReadings();
      drawMark(screen(), mark);
      EXPECT_EQ(testPointReadings(), before)
          << (shadeAll ? "shaded: " : "open: ") << "mark at row " << mark.row << " column "
          << mark.column << ", figure from " << mark.start.x << "," << mark.start.y;
    }
  }
}

// The diagram's frame and all inside it, left of the title block.
bool sameDiagram(const Framebuffer& a, const Framebuffer& b, std::string* where) {
  for (int y = DiagramFrame.topLeft.y; y <= DiagramFrame.bottomRight.y; ++y) {
    for (int x = DiagramFrame.topLeft.x; x <= DiagramFrame.bottomRight.x; ++x) {
      if (a.at(x, y) != b.at(x, y)) {
        *where = std::to_string(x) + "," + std::to_string(y);
        return false;
      }
    }
  }
  return true;
}

struct PairCase {
  std::vector<std::string> keys;
  std::vector<DiagramRoutine> shading;
  std::vector<Mark> marks;
};

// Premise pairs entered by letter, and the diagram each should show: the shading of its
// universal premises, then its marks, drawn straight onto a fresh main screen.
// clang-format off
const PairCase pairCases[] = {
    {{"C"},      {},                       {figureMark(242, 38)}},
    {{"C", "K"}, {},                       {figureMark(242, 38), figureMark(214, 38)}},
    {{"A", "K"}, {shadeMNotP},             {cellMark(5, 29), figureMark(242, 38)}},
    {{"A", "I"}, {shadeMNotP, shadeMNotS}, {cellMark(5, 29)}},
    {{"E", "K"}, {shadeMAndP},             {cellMark(6, 26), cellMark(7, 26), cellMark(3, 31)}},
    {{"E", "M"}, {shadeMAndP, shadeMAndS}, {cellMark(8, 30), cellMark(3, 31), figureMark(214, 18)}},
    {{"J", "H"}, {shadeSNotM},             {cellMark(4, 35), figureMark(214, 38)}},
    {{"B", "N"}, {shadePNotM, shadeMAndS}, {cellMark(6, 33), cellMark(7, 33), cellMark(4, 23)}},
};
// clang-format on

std::string joined(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) text += key;
  return text;
}

TEST_F(MarksTest, PremisePairsShowTheirShadingAndMarksAndNothingElse) {
  for (const PairCase& c : pairCases) {
    startTutor(tutor);
    for (DiagramRoutine routine : c.shading) routine(screen(), record());
    for (const Mark& mark : c.marks) drawMark(screen(), mark);
    const Framebuffer expected = screen().frame();

    startTutor(tutor);
    for (const std::string& key : c.keys) {
      tutor.state.keyText = key;
      handleKey(tutor);
    }
    std::string where;
    EXPECT_TRUE(sameDiagram(screen().frame(), expected, &where))
        << joined(c.keys) << ": first difference at " << where;
    for (const Mark& mark : c.marks) {
      if (mark.shape == MarkShape::Letter) {
        EXPECT_EQ(readCell(screen().frame(), mark.row, mark.column), 'x')
            << joined(c.keys) << " at (" << mark.row << ", " << mark.column << ")";
      }
    }
  }
}

// No premises shade RegionP or RegionS without their key region RegionSP; should that picture
// ever be drawn, the two routines that would need a cell inside RegionSP draw nothing.
TEST_F(MarksTest, MarksThatDoNotAriseDrawNothing) {
  struct Case {
    Region shaded;
    DiagramRoutine routine;
    const char* name;
  };
  const Case cases[] = {{RegionP, markSomePNotM, "markSomePNotM"},
                        {RegionS, markSomeSNotM, "markSomeSNotM"}};
  for (const Case& c : cases) {
    startTutor(tutor);
    shadeRegion(screen(), record(), c.shaded);
    const Framebuffer before = screen().frame();
    c.routine(screen(), record());
    EXPECT_TRUE(screen().frame() == before) << c.name;
  }
}

TEST_F(MarksTest, ExistentialImportReadsBothPositions) {
  markExistentialImport(screen(), record(), {UniversalKind::MajorAffirmative, UniversalKind::None},
                        Reading::Traditional);
  const Framebuffer atFirst = screen().frame();
  startTutor(tutor);
  markExistentialImport(screen(), record(), {UniversalKind::None, UniversalKind::MajorAffirmative},
                        Reading::Traditional);
  EXPECT_TRUE(screen().frame() == atFirst);
  EXPECT_EQ(screen().readPixel({244, 40}), ForegroundColour) << "the figure from (242, 38)";

  startTutor(tutor);
  markExistentialImport(screen(), record(), {UniversalKind::None, UniversalKind::None},
                        Reading::Traditional);
  EXPECT_TRUE(screen().frame() == freshFrame);
}

TEST_F(MarksTest, NegativeKindsImplyBothMarksOfTheirSide) {
  struct Case {
    UniversalKind kind;
    DiagramRoutine shading;
    std::vector<Mark> marks;
  };
  // clang-format off
  const Case cases[] = {
      {UniversalKind::MajorNegative, shadeMAndP, {cellMark(7, 26), cellMark(3, 31)}},
      {UniversalKind::MinorNegative, shadeMAndS, {cellMark(7, 33), figureMark(214, 18)}},
      {UniversalKind::MinorAffirmative, shadeSNotM, {figureMark(214, 38)}},
  };
  // clang-format on
  for (const Case& c : cases) {
    startTutor(tutor);
    c.shading(screen(), record());
    for (const Mark& mark : c.marks) drawMark(screen(), mark);
    const Framebuffer expected = screen().frame();
    startTutor(tutor);
    c.shading(screen(), record());
    markExistentialImport(screen(), record(), {c.kind, UniversalKind::None}, Reading::Traditional);
    EXPECT_TRUE(screen().frame() == expected) << "kind " << static_cast<int>(c.kind);
  }
}

// Under the Boolean reading no universal kind implies a mark, whatever the shading.
TEST_F(MarksTest, BooleanReadingImpliesNoMark) {
  const UniversalKind kinds[] = {UniversalKind::None, UniversalKind::MajorAffirmative,
                                 UniversalKind::MajorNegative, UniversalKind::MinorAffirmative,
                                 UniversalKind::MinorNegative};
  const DiagramRoutine shadings[] = {shadeMAndP, shadeMAndS, shadeSNotM, shadeMNotP};
  for (DiagramRoutine shading : shadings) {
    startTutor(tutor);
    shading(screen(), record());
    const Framebuffer shaded = screen().frame();
    const DiagramRecord recorded = record();
    for (UniversalKind first : kinds) {
      for (UniversalKind second : kinds) {
        markExistentialImport(screen(), record(), {first, second}, Reading::Boolean);
        EXPECT_TRUE(screen().frame() == shaded && record() == recorded)
            << "kinds " << static_cast<int>(first) << ", " << static_cast<int>(second);
      }
    }
  }
}

}  // namespace
}  // namespace syllogrid
