// Benchmarks of the terminal's present, as its front end does it: the frame's cells turned
// into characters, then painted; whole after a resize, else only the cells that changed.
#include <benchmark/benchmark.h>

#include "BenchTutor.h"
#include "frontends/terminal/CellPainter.h"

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

// Frames that differ in one text cell, presented in turn: each present writes one cell.
void terminalOneCellPresent(benchmark::State& bench) {
  const Framebuffer before = diagramFrame();
  BenchTutor run;
  run.press("E");
  run.press("K");
  run.tutor.screen.moveCursor(2, 2);
  run.tutor.screen.printText("7", EndLine::No);
  const Framebuffer after = run.tutor.screen.frame();
  CellPainter painter(ColourMode::TrueColour);
  painter.resize(TextColumns, TextRows);
  painter.paint(cellPictures(before));
  bool flip = false;
  std::size_t bytes = 0;
  for (auto _ : bench) {
    flip = !flip;
    const std::string out = painter.paint(cellPictures(flip ? after : before));
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  bench.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(terminalCellPictures)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(terminalFullPresent, TrueColour, ColourMode::TrueColour)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(terminalFullPresent, Colours16, ColourMode::Colours16)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(terminalOneCellPresent)->Unit(benchmark::kMicrosecond);

}  // namespace syllogrid
