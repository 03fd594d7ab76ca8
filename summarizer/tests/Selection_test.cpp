#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/AnalysisLists.h"
#include "summarizer/SummarizerCore.h"
#include "summarizer/tests/CoreTestSupport.h"

namespace {

using summarizer::SelectSentences;

struct Sentence {
  int size;
  double mapClass;
  double weight;
};

class SelectionTest : public ::testing::Test {
 protected:
  void TearDown() override { summarizer::CompressionRate = 0.0; }

  void Build(const std::vector<Sentence>& sentences) {
    for (const Sentence& s : sentences) {
      analysis::frase& f = coretest::AddSentence("w", s.size);
      f.mapClass = s.mapClass;
      f.weight = s.weight;
    }
  }

  // The selection as one letter per sentence, A for the first; '-' for an unselected one.
  std::string Selection() {
    std::string out;
    char name = 'A';
    for (const analysis::frase* s = analysis::SentenceList; s; s = s->next, ++name)
      out += s->selected ? name : '-';
    return out;
  }

  analysis::AnalysisRun run_;
};

// The menu's rates are the doubles nearest to the decimals shown; the budget is
// evaluated in extended precision, so five of them fall one below the decimal formula.
TEST_F(SelectionTest, WordBudget) {
  struct Case {
    int textSize;
    double rate;
    int budget;
  };
  const std::vector<Case> cases = {
      {100, 0.0, 101},      {100, 0.1, 90},  {100, 0.2, 80}, {100, 0.3, 71}, {100, 0.4, 60},
      {100, 0.5, 51},       {100, 0.6, 41},  {100, 0.7, 31}, {100, 0.8, 20}, {100, 0.9, 10},
      {100, 99 / 100.0, 2},  // "Other" 99
      {100, 7 / 100.0, 93},  // "Other" 7: 0.07 lies above 7/100 as a double
      {45, 0.5, 22},        {250, 0.0, 252}, {37, 0.3, 26},  {1, 0.9, 0},    {0, 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("T = " + std::to_string(c.textSize) + ", r = " + std::to_string(c.rate));
    analysis::FreeAnalysis();
    // The text size is the sum of all sizes, whatever the classes.
    Build({{c.textSize / 2, 3.0, 1.0}, {c.textSize - c.textSize / 2, 0.0, 1.0}});
    summarizer::CompressionRate = c.rate;
    SelectSentences();
    EXPECT_EQ(summarizer::TextSize, c.textSize);
    EXPECT_EQ(summarizer::SummarySize, c.budget);
  }
}

// A (10, 1, 2.5), B (8, 2, 1.5), C (12, 3, 3.0), D (6, 2, 1.5), E (9, 1, 1.0); then the
// same sentences all of class 3.
TEST_F(SelectionTest, WorkedExample) {
  const std::vector<Sentence> classes = {
      {10, 1, 2.5}, {8, 2, 1.5}, {12, 3, 3.0}, {6, 2, 1.5}, {9, 1, 1.0}};
  const std::vector<Sentence> allThree = {
      {10, 3, 2.5}, {8, 3, 1.5}, {12, 3, 3.0}, {6, 3, 1.5}, {9, 3, 1.0}};
  struct Case {
    const char* name;
    const std::vector<Sentence>& sentences;
    double rate;
    int budget;
    const char* selection;
  };
  const std::vector<Case> cases = {
      {"class mode at 50%", classes, 0.5, 22, "A---E"},
      {"class mode at Best", classes, 0.0, 45, "AB-DE"},
      {"all sentences at 50%", allThree, 0.5, 22, "A-C--"},
      {"all sentences at Best", allThree, 0.0, 45, "ABCDE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    analysis::FreeAnalysis();
    Build(c.sentences);
    summarizer::CompressionRate = c.rate;
    SelectSentences();
    EXPECT_EQ(summarizer::TextSize, 45);
    EXPECT_EQ(summarizer::SummarySize, c.budget);
    EXPECT_EQ(Selection(), c.selection);
  }
}

TEST_F(SelectionTest, TrimmingRules) {
  struct Case {
    const char* name;
    std::vector<Sentence> sentences;
    double rate;
    const char* selection;
  };
  const std::vector<Case> cases = {
      // 10 words at "10%" give 9 + 0.1: a total of 9 stays.
      {"total equal to the budget", {{5, 1, 1}, {4, 1, 2}, {1, 0, 0}}, 0.1, "AB-"},
      {"one over the budget", {{5, 1, 1}, {5, 1, 2}}, 0.1, "-B"},
      {"equal weights: the earlier goes",
       {{3, 1, 2}, {3, 1, 2}, {3, 1, 2}, {1, 3, 0}},
       0.5,
       "--C-"},
      {"class 2 goes before a lighter class 1", {{4, 1, 0.5}, {4, 2, 9}, {4, 2, 8}}, 0.6, "A--"},
      {"other classes never select", {{4, 1.5, 1}, {4, 3, 1}, {4, 0, 1}, {4, 1, 1}}, 0.0, "---D"},
      {"only empty class sentences: all sentences", {{0, 1, 1}, {4, 3, 1}, {4, 0, 2}}, 0.0, "ABC"},
      {"budget 0 leaves empty sentences", {{1, 0, 1}, {0, 0, 2}}, 0.9, "-B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    analysis::FreeAnalysis();
    Build(c.sentences);
    summarizer::CompressionRate = c.rate;
    SelectSentences();
    EXPECT_EQ(Selection(), c.selection);
  }
}

TEST_F(SelectionTest, EmptyList) {
  summarizer::TextSize = 7;
  summarizer::SummarySize = 7;
  SelectSentences();
  EXPECT_EQ(summarizer::TextSize, 0);
  EXPECT_EQ(summarizer::SummarySize, 0);
}

}  // namespace
