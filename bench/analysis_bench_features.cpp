// The whole feature pipeline of a run over generated texts with a lexicon of 100,000
// entries. Its time must grow about linearly with the text: the 100,000-word run at most 15
// times the 10,000-word one (comparing every word with every sentence would be quadratic).
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/Analysis.h"
#include "bench/BenchTexts.h"

namespace {

void BM_FeaturePipeline(benchmark::State& state) {
  const auto words = static_cast<size_t>(state.range(0));
  static analysis::LexicalTables tables = benchtexts::OpenGeneratedTables();
  const std::string text = benchtexts::PortugueseText(words);
  for (auto _ : state) {
    analysis::ResetAnalysis();
    analysis::SplitSentences(text, tables.Table1, {});
    analysis::ComputeAllFeatures(tables, {});
    state.PauseTiming();
    analysis::FreeAnalysis();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * words));
}
BENCHMARK(BM_FeaturePipeline)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
