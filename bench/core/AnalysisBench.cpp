// Benchmarks of the analysis: one form worked out with its counterexample, and all 256 forms
// under both readings, which is what `syllogrid --explain all` does once under its reading.
#include <benchmark/benchmark.h>

#include <optional>

#include "analysis/Explanation.h"

namespace syllogrid {

namespace {

// One invalid form, its counterexample searched for among every three classes of the world.
void analyseOneForm(benchmark::State& bench) {
  Catalogue catalogue;
  loadCatalogue(catalogue);
  const std::optional<int> index = formIndexNamed(catalogue, "AAA-2");
  for (auto _ : bench) {
    FormAnalysis analysis = analyseForm(catalogue[index.value_or(1)], Reading::Traditional);
    benchmark::DoNotOptimize(analysis);
  }
}
BENCHMARK(analyseOneForm);

// Every form under both readings, each analysis also put into words as JSON.
void explainEveryForm(benchmark::State& bench) {
  Catalogue catalogue;
  loadCatalogue(catalogue);
  for (auto _ : bench) {
    for (Reading reading : {Reading::Traditional, Reading::Boolean}) {
      for (int index = 1; index <= CatalogueSize; ++index) {
        std::string line = explanationJson(analyseForm(catalogue[index], reading));
        benchmark::DoNotOptimize(line);
      }
    }
  }
}
BENCHMARK(explainEveryForm)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace syllogrid
