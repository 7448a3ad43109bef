// Benchmarks of the terminal's present, as its front end does it: the frame's cells turned
// into characters, then painted; whole after a resize, else only the cells that changed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchTutor.h"
#include "frontends/terminal/CellPainter.h"
#include "screen/Font.h"

namespace syllogrid {
namespace {

// The screen of a complete entry with a straddle mark, text rows and shading.
Framebuffer diagramFrame() {
  BenchTutor run;
  run.press("E");
  run.press("K");
  return run.tutor.screen.frame();
}

// The frame's cells as characters, which every present works out first.
void terminalCellPictures(benchmark::State& bench) {
  const Framebuffer frame = diagramFrame();
  for (auto _ : bench) {
    CellPictures pictures = cellPictures(frame);
    benchmark::DoNotOptimize(pictures.data());
  }
}

// The whole picture, as at the first frame and after every resize.
void terminalFullPresent(benchmark::State& bench, ColourMode mode) {
  const Framebuffer frame = diagramFrame();
  CellPainter painter(mode);
  painter.resize(TextColumns, TextRows);
  std::size_t bytes = 0;
  for (auto _ : bench) {
    painter.invalidate();
    const std::string out = painter.paint(cellPictures(frame));
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  bench.counters["bytes"] = static_cast<double>(bytes);
}

// A present of a frame that differs from the last in one text cell, as the terminal front
// end does it: the cells the frame wrote looked at again, then the painter's diff. Each
// iteration also prints the cell's character (a " " and a "7" in turn) and forgets the
// frame's written cells, as the core does around a present to the terminal.
void terminalOneCellPresent(benchmark::State& bench) {
  BenchTutor run;
  run.press("E");
  run.press("K");
  Screen& screen = run.tutor.screen;
  CellPictures pictures = cellPictures(screen.frame());
  CellPainter painter(ColourMode::TrueColour);
  painter.resize(TextColumns, TextRows);
  painter.paint(pictures);
  screen.forgetTouched();
  bool flip = false;
  std::size_t bytes = 0;
  for (auto _ : bench) {
    flip = !flip;
    screen.moveCursor(2, 2);
    screen.printText(flip ? "7" : " ", EndLine::No);
    updateCellPictures(pictures, screen.frame(), PictureStyle{});
    const std::string out = painter.paint(pictures);
    screen.forgetTouched();
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  bench.counters["bytes"] = static_cast<double>(bytes);
}

// The floor for terminalOneCellPresent: only what one changed cell needs. The cell's eight
// rows are compared with those last shown and, as they differ, the cursor move and the
// character are written out (7 bytes: ESC [ 3 ; 3 H and the character).
void terminalOneCellPresentFloor(benchmark::State& bench) {
  const CellRows seven = glyphCellRows('7');
  const CellRows blank = glyphCellRows(' ');
  CellRows shown = blank;
  std::string out;
  bool flip = false;
  for (auto _ : bench) {
    flip = !flip;
    const CellRows& rows = flip ? seven : blank;
    benchmark::DoNotOptimize(rows);
    out.clear();
    if (rows != shown) {
      shown = rows;
      out += "\x1b[3;3H";
      out += flip ? '7' : ' ';
    }
    benchmark::DoNotOptimize(out.data());
  }
  bench.counters["bytes"] = static_cast<double>(out.size());
}

// A key and its frame, as in the terminal: the key handled, the cells it wrote turned into
// characters again and painted (the painter finds which changed), and the frame's written
// cells forgotten. The keys are those of the key-to-frame measure against the echo floor: "A"
// (a premise entered) and "S" (started over), in turn; the time is for both. In the
// terminal a key comes after a wait in which other programs ran and the caches hold little
// of the tutor's; the Cold variant clears them before each key, outside the time.
void terminalKeyToFrame(benchmark::State& bench, bool cold) {
  BenchTutor run;
  Screen& screen = run.tutor.screen;
  CellPictures pictures = cellPictures(screen.frame());
  CellPainter painter(ColourMode::TrueColour);
  painter.resize(TextColumns, TextRows);
  painter.paint(pictures);
  screen.forgetTouched();
  // Larger than all of the processor's caches.
  std::vector<std::uint64_t> other(cold ? std::size_t{64} << 20 >> 3 : 0);
  std::size_t bytes = 0;
  for (auto _ : bench) {
    for (const char* key : {"A", "S"}) {
      if (cold) {
        bench.PauseTiming();
        for (std::uint64_t& word : other) word += 1;
        benchmark::ClobberMemory();
        bench.ResumeTiming();
      }
      run.press(key);
      if (!screen.frame().touched().empty()) {
        updateCellPictures(pictures, screen.frame(), PictureStyle{});
        const std::string out = painter.paint(pictures);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
        screen.forgetTouched();
      }
    }
  }
  bench.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(terminalCellPictures)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(terminalFullPresent, TrueColour, ColourMode::TrueColour)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(terminalFullPresent, Colours16, ColourMode::Colours16)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(terminalOneCellPresent)->Unit(benchmark::kMicrosecond);
BENCHMARK(terminalOneCellPresentFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(terminalKeyToFrame, Warm, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(terminalKeyToFrame, Cold, true)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace syllogrid
