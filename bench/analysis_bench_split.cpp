// SplitSentences over generated texts of growing size with a lexicon of 100,000 entries.
// Its time per word must stay flat: the 1,000,000-word run at most 12 times the 100,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

#include "analysis/AnalysisLists.h"
#include "analysis/Splitter.h"
#include "bench/BenchTexts.h"

namespace {

analysis::LexicalTables& Tables() {
  static analysis::LexicalTables tables = benchtexts::OpenGeneratedTables();
  return tables;
}

const std::string& Text(size_t words) {
  static std::map<size_t, std::string> texts;
  auto [it, added] = texts.try_emplace(words);
  if (added) it->second = benchtexts::PortugueseText(words);
  return it->second;
}

void BM_SplitSentences(benchmark::State& state) {
  const auto words = static_cast<size_t>(state.range(0));
  const std::string& text = Text(words);
  platform::TTable& lexicon = Tables().Table1;
  for (auto _ : state) {
    analysis::ResetAnalysis();
    analysis::SplitSentences(text, lexicon, {});
    state.PauseTiming();
    analysis::FreeAnalysis();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * words));
}
// On a shared machine compare the minimum of --benchmark_repetitions=5 or so.
BENCHMARK(BM_SplitSentences)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
      return *std::min_element(v.begin(), v.end());
    });

}  // namespace
