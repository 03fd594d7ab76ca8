// A run's analysis (the split and every feature step) over the generated 1,000,000-word
// text, beside a bare pass over the same bytes: a scan for word characters that counts the
// lower-cased words in a hash map. The run must take at most 7 times the bare pass (the
// counter BarePasses).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/Analysis.h"
#include "bench/BenchTexts.h"

namespace {

constexpr size_t kWords = 1'000'000;

const std::string& Text() {
  static const std::string text = benchtexts::PortugueseText(kWords);
  return text;
}

// On a shared machine compare the minimum of --benchmark_repetitions=5 or so.
double Minimum(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

// The least a tokenizer must do: look at every byte once and count every word.
size_t BareWordCount(const std::string& text) {
  static const std::array<char, 256> lower = [] {
    std::array<char, 256> l{};  // 0 for a byte that is no word character
    for (int b = 0; b < 256; ++b) {
      const auto c = static_cast<unsigned char>(b);
      if (analysis::IsWordChar(c)) l[b] = static_cast<char>(analysis::NormalizeChar(c));
    }
    return l;
  }();
  std::unordered_map<std::string, uint32_t> counts;
  std::string word;
  for (char c : text) {
    const char l = lower[static_cast<unsigned char>(c)];
    if (l != 0) {
      word += l;
    } else if (!word.empty()) {
      ++counts[word];
      word.clear();
    }
  }
  if (!word.empty()) ++counts[word];
  return counts.size();
}

// SplitSentences and every feature step as a summary run takes them, each step timed on
// its own, and a bare pass over the same text right before it, so that both see the same
// load on a shared machine. The counters give milliseconds per run and the run's time in
// bare passes.
void BM_SplitAndFeatures(benchmark::State& state) {
  static analysis::LexicalTables tables = benchtexts::OpenGeneratedTables();
  const std::string& text = Text();
  using Clock = std::chrono::steady_clock;
  const char* const steps[] = {"SplitSentences", "ApplyStoplist", "ComputeSentenceWeights",
                               "ComputeTfIsf",   "MarkGistWords", "MarkKeywords",
                               "MarkLocations",  "MarkCuePhrases"};
  std::array<double, std::size(steps)> seconds{};
  double bareSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    const Clock::time_point bareStart = Clock::now();
    benchmark::DoNotOptimize(BareWordCount(text));
    bareSeconds += std::chrono::duration<double>(Clock::now() - bareStart).count();
    analysis::ResetAnalysis();
    state.ResumeTiming();

    size_t step = 0;
    Clock::time_point last = Clock::now();
    auto timed = [&] {
      const Clock::time_point now = Clock::now();
      seconds[step++] += std::chrono::duration<double>(now - last).count();
      last = now;
    };
    analysis::SplitSentences(text, tables.Table1, {});
    timed();
    analysis::ApplyStoplist(tables.Table2);
    timed();
    analysis::ComputeSentenceWeights(tables.Table1, {});
    timed();
    analysis::ComputeTfIsf(tables.Table1, {});
    timed();
    analysis::MarkGistWords(tables.Table1, tables.Table2, {});
    timed();
    analysis::MarkKeywords(tables.Table1, {});
    timed();
    analysis::MarkLocations({});
    timed();
    analysis::MarkCuePhrases(tables.Table1, tables.Table3, {});
    timed();
    state.PauseTiming();
    analysis::FreeAnalysis();
    state.ResumeTiming();
  }
  const auto runs = static_cast<double>(state.iterations());
  double runSeconds = 0.0;
  for (size_t k = 0; k < std::size(steps); ++k) {
    state.counters[steps[k]] = benchmark::Counter(seconds[k] * 1e3 / runs);
    runSeconds += seconds[k];
  }
  state.counters["BarePass"] = benchmark::Counter(bareSeconds * 1e3 / runs);
  state.counters["BarePasses"] = benchmark::Counter(runSeconds / bareSeconds);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SplitAndFeatures)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Minimum);

}  // namespace
