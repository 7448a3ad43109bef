// Benchmarks of the core: one main-loop pass with an empty poll in each entry state, the main
// screen's redraw, the review's walk through all 64 diagrams and one test question.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchTutor.h"
#include "shell/MainScreen.h"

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
BENCHMARK(reviewWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(testQuestion)->Unit(benchmark::kMicrosecond);

}  // namespace syllogrid
