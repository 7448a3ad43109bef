// Tests of the review under the Boolean reading: the same 64 pairs, each drawn as under the
// traditional reading less the marks of existential import, pixel for pixel.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "frontends/headless/ScriptedRun.h"
#include "screen/CellReader.h"

namespace syllogrid {
namespace {

struct Step {
  std::string pair;
  Framebuffer frame;
};

// The 64 waits of a review walked to its end with SPACE.
std::vector<Step> reviewSteps(Reading reading) {
  std::deque<std::string> keys = {"R"};
  for (int step = 1; step <= 64; ++step) keys.push_back(" ");
  std::vector<Step> steps;
  ScriptedRun run(keys, TutorOptions{0U, reading}, [&](const Tutor& tutor, int poll) {
    // Poll 1 hands out "R"; each later one ends the wait of a diagram.
    if (poll < 2 || poll > 65) return;
    const TutorState& state = tutor.state;
    steps.push_back(
        {{static_cast<char>(64 + state.firstCode), static_cast<char>(64 + state.secondCode)},
         tutor.screen.frame()});
  });
  return steps;
}

bool isParticularLetter(char letter) {
  return std::string("CDGHKLOP").find(letter) != std::string::npos;
}

struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Where a mark that stands for "x" in a cell may have put pixels: the 8×8 cell of a printed
// letter; for one of the three straddle figures, centred at (244, 40), (216, 40) and (216, 20),
// its X, seven columns by five rows, with the blanking pixels one row above and below it.
Box footprint(const Framebuffer& frame, int row, int column) {
  const int cell = (row - 1) * TextColumns + (column - 1);
  const CellRecord& record = frame.record(cell);
  if (record.kind == CellRecord::Kind::Figure) {
    const Point centres[] = {{244, 40}, {216, 40}, {216, 20}};
    for (Point centre : centres) {
      if (centre.x / CellSize + 1 == column && centre.y / CellSize + 1 == row) {
        return {centre.x - 4, centre.y - 3, centre.x + 5, centre.y + 3};
      }
    }
    ADD_FAILURE() << "a figure in cell (" << row << ", " << column << ") that no mark draws";
  }
  const int left = (column - 1) * CellSize;
  const int top = (row - 1) * CellSize;
  return {left, top, left + CellSize - 1, top + CellSize - 1};
}

// The cells of the diagram (rows 1 to 12) that show "x".
std::set<std::pair<int, int>> markCells(const Framebuffer& frame) {
  std::set<std::pair<int, int>> cells;
  for (int row = 1; row <= 12; ++row) {
    for (int column = 1; column <= TextColumns; ++column) {
      if (readCell(frame, row, column) == 'x') cells.insert({row, column});
    }
  }
  return cells;
}

TEST(ReviewReadingTest, BooleanPairsAreTheTraditionalOnesLessTheImpliedMarks) {
  const std::vector<Step> traditional = reviewSteps(Reading::Traditional);
  const std::vector<Step> boolean = reviewSteps(Reading::Boolean);
  ASSERT_EQ(traditional.size(), 64U);
  ASSERT_EQ(boolean.size(), 64U);
  const Box note = {64 * CellSize, 24 * CellSize, 79 * CellSize - 1, 25 * CellSize - 1};
  int pairsWithImpliedMarks = 0;
  for (std::size_t step = 0; step < 64; ++step) {
    const std::string& pair = boolean[step].pair;
    ASSERT_EQ(pair, traditional[step].pair) << "diagram " << step + 1;
    const Framebuffer& withImport = traditional[step].frame;
    const Framebuffer& without = boolean[step].frame;

    // Only the premises' own marks: one "x" for each particular premise.
    const auto marks = markCells(without);
    const auto traditionalMarks = markCells(withImport);
    const std::size_t particular =
        (isParticularLetter(pair[0]) ? 1U : 0U) + (isParticularLetter(pair[1]) ? 1U : 0U);
    EXPECT_EQ(marks.size(), particular) << "diagram " << step + 1 << " " << pair;
    std::vector<Box> implied;
    for (const auto& [row, column] : traditionalMarks) {
      if (!marks.contains({row, column})) implied.push_back(footprint(withImport, row, column));
    }
    for (const auto& cell : marks) {
      EXPECT_TRUE(traditionalMarks.contains(cell))
          << "diagram " << step + 1 << " " << pair << ": a mark the traditional one lacks";
    }
    if (!implied.empty()) ++pairsWithImpliedMarks;

    // Every other pixel as the traditional reading draws it.
    int differing = 0;
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) {
        if (without.at({x, y}) == withImport.at({x, y}) || note.holds(x, y)) continue;
        ++differing;
        bool inImpliedMark = false;
        for (const Box& box : implied) inImpliedMark = inImpliedMark || box.holds(x, y);
        EXPECT_TRUE(inImpliedMark) << "diagram " << step + 1 << " " << pair << ": pixel (" << x
                                   << ", " << y << ") differs";
        if (!inImpliedMark) break;
      }
    }
    EXPECT_EQ(differing > 0, !implied.empty()) << "diagram " << step + 1 << " " << pair;
  }
  // Each of the 48 pairs with a universal premise loses at least one implied mark; the 16
  // pairs of two particular premises imply none.
  EXPECT_EQ(pairsWithImpliedMarks, 48);
}

}  // namespace
}  // namespace syllogrid
