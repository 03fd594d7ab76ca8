// A whole Ternwick "Execute" run without the window: every feature step, the space
// layout, and a progress notification that costs what the window's does (it counts and
// reads the clock the same way; repainting is left out).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchTexts.h"
#include "platform/tests/TestFixtures.h"
#include "trainingcases/ExecuteRun.h"
#include "trainingcases/ProgressClock.h"

namespace {

analysis::LexicalTables& Tables() {
  static analysis::LexicalTables tables = benchtexts::OpenGeneratedTables();
  return tables;
}

// A run over `words` words; with `notified`, the window's kind of notification.
void RunBenchmark(benchmark::State& state, bool notified) {
  const auto words = static_cast<size_t>(state.range(0));
  const std::string text = benchtexts::PortugueseText(words);
  fixtures::TempDir dir;
  std::string classes;
  for (size_t i = 0; i < words; ++i) classes += i % 3 ? "1 " : "0 ";  // more than enough
  fixtures::WriteFile(dir.File("classes.txt"), classes);

  trainingcases::RunSettings settings;
  for (bool& ticked : settings.selection.feature) ticked = true;
  settings.classPath = dir.File("classes.txt");
  settings.casePath = dir.File("cases.txt");

  trainingcases::ProgressClock clock;
  int64_t notifications = 0;
  int64_t captions = 0;
  analysis::ProgressNotify notify;
  if (notified) {
    // As the window does: a run of reports shows the time once.
    notify = analysis::ProgressNotify(
        [&] {
          ++notifications;
          if (clock.Advance()) ++captions;
        },
        [&](uint64_t count) {
          notifications += static_cast<int64_t>(count);
          if (clock.Advance()) ++captions;
        });
  }
  analysis::LexicalTables& tables = Tables();
  for (auto _ : state) trainingcases::ExecuteRun(text, tables, settings, notify);

  const auto runs = static_cast<double>(state.iterations());
  state.counters["notifications"] = static_cast<double>(notifications) / runs;
  state.counters["captions"] = static_cast<double>(captions) / runs;
}

void BM_ExecuteRun(benchmark::State& state) {
  RunBenchmark(state, true);
}
// The same run with an empty notification, which the steps skip: the cost of the analysis
// and the writer alone.
void BM_ExecuteRunSilent(benchmark::State& state) {
  RunBenchmark(state, false);
}

BENCHMARK(BM_ExecuteRun)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecuteRunSilent)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
