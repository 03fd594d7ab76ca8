// Loading a text into the memo widget and laying out all of it, at the width of
// Ternwick's memo, for texts of four kinds: prose, runs of 1,000 letters between spaces,
// one word with no space, dots only.
// Run offscreen; the laid-out line count is reported per text.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <limits>
#include <string>

#include <malloc.h>

#include "bench/BenchTexts.h"
#include "platform/qt/MemoWidget.h"

namespace {

std::string Prose(size_t bytes) {
  std::string text = benchtexts::PortugueseText(bytes / 4);
  while (text.size() < bytes) text += "\r\n" + benchtexts::PortugueseText(bytes / 4, text.size());
  text.resize(bytes);
  return text;
}

// The vocabulary's words run together.
std::string OneWord(size_t bytes) {
  std::string text;
  for (size_t k = 0; text.size() < bytes; ++k)
    text += benchtexts::VocabularyWord(k % benchtexts::kVocabularySize);
  text.resize(bytes);
  return text;
}

// The worst text that keeps word wrapping: every run just under kLongestWordWrappedRun.
std::string Runs(size_t bytes) {
  const std::string run = OneWord(1000) + ' ';
  std::string text;
  while (text.size() < bytes) text += run;
  text.resize(bytes);
  return text;
}

std::string Dots(size_t bytes) {
  return std::string(bytes, '.');
}

// Every block laid out, as scrolling through the whole text would; the line count.
int LayOutAll(platform::MemoWidget& memo) {
  QTextDocument* document = memo.document();
  int lines = 0;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    document->documentLayout()->blockBoundingRect(block);
    lines += block.layout()->lineCount();
  }
  return lines;
}

void LoadAndLayOut(benchmark::State& state, std::string (*make)(size_t)) {
  const std::string text = make(static_cast<size_t>(state.range(0)));
  platform::MemoWidget memo;
  memo.resize(305, 433);
  memo.show();
  QApplication::processEvents();
  int lines = 0;
  for (auto _ : state) {
    memo.SetText(text);
    lines = LayOutAll(memo);
    memo.Clear();
  }
  state.counters["lines"] = lines;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_MemoProse(benchmark::State& state) {
  LoadAndLayOut(state, Prose);
}
void BM_MemoRuns(benchmark::State& state) {
  LoadAndLayOut(state, Runs);
}
void BM_MemoOneWord(benchmark::State& state) {
  LoadAndLayOut(state, OneWord);
}
void BM_MemoDots(benchmark::State& state) {
  LoadAndLayOut(state, Dots);
}

BENCHMARK(BM_MemoProse)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoRuns)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoOneWord)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoDots)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt lays out a block in buffers of about 40 bytes a character, freed after each layout.
  // glibc maps every allocation above 32 MB afresh, so without this a 1,000,000-byte block
  // would pay new page faults on each of its layouts while a 100,000-byte one reuses warm
  // heap memory; kept in the heap, both sizes measure the layout itself.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
