// Benchmarks of the core: one main-loop pass with an empty poll in each entry state, the main
// screen's redraw, the review's walk through all 64 diagrams and one test question.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "BenchTutor.h"
#include "diagram/DiagramGeometry.h"
#include "screen/Font.h"
#include "shell/MainScreen.h"
#include "shell/ScreenLayout.h"

namespace syllogrid {

namespace {

// Counts a per-iteration average, such as presents per poll.
benchmark::Counter perIteration(double total) {
  return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

// One pass of the main loop that polls the empty text, after the keys that lead to the entry
// state. A complete entry redraws its implied marks on every pass.
void emptyPoll(benchmark::State& bench, const std::string& keys, EntryState expected) {
  BenchTutor run;
  for (char key : keys) run.press(std::string(1, key));
  if (run.tutor.state.entryState != expected) {
    bench.SkipWithError("the keys did not reach the entry state");
    return;
  }
  run.pass();
  const std::int64_t presentsBefore = run.frontEnd.presents;
  for (auto _ : bench) run.pass();
  bench.counters["presents"] =
      perIteration(static_cast<double>(run.frontEnd.presents - presentsBefore));
}

// The main screen drawn again, as after "S", after "T" and after each review diagram.
void drawMainScreenBench(benchmark::State& bench) {
  BenchTutor run;
  for (auto _ : bench) drawMainScreen(run.tutor);
}

// The floor for drawMainScreen: what any program drawing the same screen must do at least,
// on a plain array of 128,000 pixels with no bounds checks and nothing recorded: one clear,
// each printed character as its 8 glyph rows of 8 pixels, the two boxes' lines as spans and
// their sides and the four circles pixel by pixel.
void drawMainScreenFloor(benchmark::State& bench) {
  BenchTutor run;
  const Framebuffer& drawn = run.tutor.screen.frame();
  std::vector<int> printedCells;
  std::vector<CellRows> printedRows;
  for (int cell = 0; cell < CellCount; ++cell) {
    if (drawn.record(cell).kind == CellRecord::Kind::Printed) {
      printedCells.push_back(cell);
      printedRows.push_back(glyphCellRows(drawn.record(cell).character));
    }
  }
  struct Circle {
    Point centre;
    int radius;
  };
  const std::vector<Circle> circles = {
      {CircleSCentre, DiagramCircleRadius},
      {CircleMCentre, DiagramCircleRadius},
      {CirclePCentre, DiagramCircleRadius},
      {{602, 36}, 9},
  };
  std::vector<Colour> pixels(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
  auto at = [&](int x, int y) -> Colour& {
    return pixels[static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x)];
  };
  for (auto _ : bench) {
    std::fill(pixels.begin(), pixels.end(), BackgroundColour);
    for (const Circle& circle : circles) {
      int i = circle.radius;
      int j = 0;
      int d = 1 - circle.radius;
      while (true) {
        const int si = scaleVertical(i);
        const int sj = scaleVertical(j);
        for (int sx : {-1, 1}) {
          for (int sy : {-1, 1}) {
            at(circle.centre.x + sx * i, circle.centre.y + sy * sj) = ForegroundColour;
            at(circle.centre.x + sx * j, circle.centre.y + sy * si) = ForegroundColour;
          }
        }
        if (j >= i) break;
        if (d >= 0) {
          d = d + 2 - 2 * i;
          i = i - 1;
        }
        d = d + 2 * j + 3;
        j = j + 1;
      }
    }
    for (const PixelBox& frame : {OuterFrame, DiagramFrame}) {
      const auto [left, top] = frame.topLeft;
      const auto [right, bottom] = frame.bottomRight;
      std::fill(&at(left, top), &at(right, top) + 1, ForegroundColour);
      std::fill(&at(left, bottom), &at(right, bottom) + 1, ForegroundColour);
      for (int y = top; y <= bottom; ++y) {
        at(left, y) = ForegroundColour;
        at(right, y) = ForegroundColour;
      }
    }
    for (std::size_t k = 0; k < printedCells.size(); ++k) {
      const int cell = printedCells[k];
      Colour* top = &at((cell % TextColumns) * CellSize, (cell / TextColumns) * CellSize);
      for (std::size_t y = 0; y < CellSize; ++y) {
        std::memcpy(top + y * ScreenWidth, &printedRows[k][y], sizeof(CellRow));
      }
    }
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  bench.counters["glyphs"] = static_cast<double>(printedCells.size());
}

// "R" in Free mode and a SPACE at each of the 64 waits, until the main screen is back.
void reviewWalk(benchmark::State& bench) {
  BenchTutor run;
  run.frontEnd.fallback = " ";
  for (auto _ : bench) {
    const std::int64_t pollsBefore = run.frontEnd.polls;
    run.press("R");
    if (run.frontEnd.polls - pollsBefore != 64 || run.tutor.state.tutorMode != TutorMode::Free) {
      bench.SkipWithError("the review did not walk its 64 diagrams");
      return;
    }
  }
  bench.counters["diagrams"] = perIteration(64.0 * static_cast<double>(bench.iterations()));
}

// "T": the main screen, the chosen form's diagram, the conclusion and the question, the
// answer "v", the verdict, the score and the closing line. The forms follow the seeded
// random source, so every run asks the same questions in the same order.
void testQuestion(benchmark::State& bench) {
  BenchTutor run;
  run.frontEnd.fallback = "v";
  for (auto _ : bench) run.press("T");
  if (run.tutor.state.attemptCount != static_cast<std::int32_t>(bench.iterations())) {
    bench.SkipWithError("a question was not answered");
  }
}

}  // namespace

BENCHMARK_CAPTURE(emptyPoll, Empty, "", EntryState::Empty);
BENCHMARK_CAPTURE(emptyPoll, MajorUniversal, "A", EntryState::MajorUniversal);
BENCHMARK_CAPTURE(emptyPoll, MinorUniversal, "I", EntryState::MinorUniversal);
BENCHMARK_CAPTURE(emptyPoll, MajorParticular, "C", EntryState::MajorParticular);
BENCHMARK_CAPTURE(emptyPoll, MinorParticular, "K", EntryState::MinorParticular);
BENCHMARK_CAPTURE(emptyPoll, CompleteTwoUniversals, "AI", EntryState::Complete);
BENCHMARK_CAPTURE(emptyPoll, CompleteStraddle, "AK", EntryState::Complete);
BENCHMARK_CAPTURE(emptyPoll, CompleteNegatives, "EM", EntryState::Complete);
BENCHMARK(drawMainScreenBench)->Name("drawMainScreen")->Unit(benchmark::kMicrosecond);
BENCHMARK(drawMainScreenFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(reviewWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(testQuestion)->Unit(benchmark::kMicrosecond);

}  // namespace syllogrid
