#include <gtest/gtest.h>

#include <map>
#include <string>

#include "analysis/Analysis.h"
#include "platform/Memo.h"
#include "platform/tests/TestFixtures.h"
#include "summarizer/SummarizerCore.h"
#include "summarizer/tests/CoreTestSupport.h"

namespace {

// Windows-1252 bytes: à E0, á E1, ã E3, Á C1. Written with bare LF line breaks, which
// the memo turns into CR LF.
const char kText[] =
    "A chuva forte caiu sobre a cidade. O rio subiu depressa!\n"
    "As ruas da cidade fecharam \xE0s sete . \xC1gua n\xE3o baixou.\n"
    "Ent\xE3o, a chuva parou?";

const char kLexicon[] = "caiu\tcair\nruas\trua\nbaixou\tbaixar\nparou\tparar\n";
const char kStopWords[] = "a\nsobre\no\nas\nda\n\xE0s\nn\xE3o\n";
const char kCueWords[] = "ent\xE3o\nChuva\n";  // cue words match case-sensitively

// A map whose cells lie far from every sentence (weights 9, class 3) but five: one equal
// to the first sentence's classes, two equally near the second (the later one wins), one
// equal to the third, and one with fractional weights nearest the fifth. The fourth
// sentence then takes the cell the second one left.
std::string FixtureMap() {
  const std::map<int, const char*> cells = {{0, "[4 1 1 1 1 4 2 0 2]"},
                                            {58, "[2 1 3 0 0 2 3 0 2]"},
                                            {100, "[2,5 3 3 1 1 3 2 0,5 2]"},
                                            {121, "[2 1 3 0 0 2 4 1 1]"},
                                            {195, "[4 2 1 1 1 3 3 0 1]"}};
  std::string map;
  for (int cell = 0; cell < 196; ++cell) {
    auto special = cells.find(cell);
    map += special != cells.end() ? special->second : "[9 9 9 9 9 9 9 9 3]";
    map += "\r\n";
  }
  return map;
}

std::string Expected(const std::string& name) {
  return fixtures::ReadFile(std::string(QUILLET_SOURCE_DIR) + "/summarizer/tests/data/" + name);
}

// The expected files follow from the rules: five sentences of 7, 4, 7, 3 and 4 words (the
// third ends with '#', "sete ."); weights 6/4, 3/3, 5/4, 2/2 and 4/3 over the words that
// are not stop words; keywords chuva and cidade (frequency 2, earliest first), gist
// sentence the first; TF-ISF over N = 5 with sf(a) = sf(chuva) = sf(cidade) = 2. Their
// classes (size, text, paragraph, keyword, gist, weight, TF-ISF, cue):
//   4 1 1 1 1 4 2 0 | 2 1 3 0 0 2 4 0 | 4 2 1 1 1 3 3 0 | 2 2 3 0 0 2 4 0 | 2 3 3 1 1 3 2 1
// take the map classes 2, 1, 1, 2, 2. At 20% the budget of 25 words is 20: the class-2
// sentences of weight 1 and 4/3 go, and the summary keeps the first three sentences.
TEST(PipelineTest, PortugueseTextToReportAndSummary) {
  fixtures::LexicalFixture fixture(kLexicon, kStopWords, kCueWords);
  analysis::LexicalTables tables;
  tables.Open();
  fixtures::TempDir dir;
  coretest::CurrentDir cwd(dir.Path());
  coretest::DecimalSeparator comma(',');
  fixtures::WriteFile(dir.File("pesos.dat"), FixtureMap());
  summarizer::LoadMapWeights();
  fixtures::WriteFile(dir.File("text.txt"), kText);
  platform::TextMemo source;
  source.LoadFromFile(dir.File("text.txt"));
  platform::TextMemo summary;
  summary.SetText("earlier summary");
  summarizer::ReportPath = dir.File("debug.txt");
  summarizer::CompressionRate = 0.2;

  const analysis::ProgressNotify none;
  analysis::ResetAnalysis();
  summarizer::ClearMapUsedFlags();
  analysis::SplitSentences(source.Text(), tables.Table1, none);
  analysis::ComputeAllFeatures(tables, none);
  summarizer::ClassifySentences();
  summarizer::SelectSentences();
  summarizer::WriteDebugReport();
  summarizer::ShowSummary(summary);
  analysis::FreeAnalysis();

  summarizer::ReportPath = summarizer::DefaultReportPath();
  summarizer::CompressionRate = 0.0;
  coretest::ClearMap();
  EXPECT_EQ(fixtures::ReadFile(dir.File("debug.txt")), Expected("pipeline_report.txt"));
  EXPECT_EQ(summary.Text(), Expected("pipeline_summary.txt"));
}

}  // namespace
