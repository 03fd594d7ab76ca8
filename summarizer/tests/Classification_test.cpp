#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/AnalysisLists.h"
#include "platform/Errors.h"
#include "summarizer/SummarizerCore.h"
#include "summarizer/tests/CoreTestSupport.h"

namespace {

using summarizer::FindWinningCell;
using summarizer::Map;

void SetCell(int row, int column, std::vector<double> weights, double classLabel) {
  for (int k = 0; k < 8; ++k) Map[row][column].weights[k] = weights[k];
  Map[row][column].classLabel = classLabel;
}

// Every cell far from every input, so that only the cells a test sets can win.
void FarMap() {
  for (auto& row : Map)
    for (summarizer::MapCell& cell : row) {
      cell = summarizer::MapCell{};
      for (double& w : cell.weights) w = 100;
    }
}

class ClassificationTest : public ::testing::Test {
 protected:
  void SetUp() override { coretest::ClearMap(); }
  void TearDown() override { coretest::ClearMap(); }
};

TEST_F(ClassificationTest, NearestFreeCellWinsAndIsTaken) {
  FarMap();
  SetCell(3, 4, {2, 1, 3, 1, 0, 4, 2, 1}, 1.0);
  SetCell(9, 0, {2, 1, 3, 1, 0, 4, 2, 0}, 2.0);  // one off in the last position
  const double input[8] = {2, 1, 3, 1, 0, 4, 2, 1};
  EXPECT_EQ(FindWinningCell(input), 1.0);
  EXPECT_TRUE(Map[3][4].used);
  EXPECT_FALSE(Map[9][0].used);
  // The same input again: the exact cell is taken, the next nearest wins.
  EXPECT_EQ(FindWinningCell(input), 2.0);
  EXPECT_TRUE(Map[9][0].used);

  summarizer::ClearMapUsedFlags();
  EXPECT_FALSE(Map[3][4].used);
  EXPECT_EQ(Map[3][4].weights[5], 4.0);
  EXPECT_EQ(Map[3][4].classLabel, 1.0);
  EXPECT_EQ(FindWinningCell(input), 1.0);
}

TEST_F(ClassificationTest, LastOfEquallyNearCellsWins) {
  FarMap();
  SetCell(2, 2, {1, 1, 1, 1, 1, 1, 1, 1}, 1.0);
  SetCell(10, 1, {1, 1, 1, 1, 1, 1, 1, 1}, 2.0);
  SetCell(12, 5, {1, 1, 1, 1, 1, 1, 1, 3}, 3.0);  // farther, though later
  const double input[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(FindWinningCell(input), 2.0);
  EXPECT_EQ(FindWinningCell(input), 1.0);
  EXPECT_EQ(FindWinningCell(input), 3.0);
}

// The distance is a double after each addition: 1 + 2^-54 is 1 again, three times over,
// so a cell that is nearer only in extended precision (1 + 3 x 2^-54) ties, and the later
// cell wins the tie.
TEST_F(ClassificationTest, DistanceIsSummedInDoubles) {
  FarMap();
  const double tiny = std::ldexp(1.0, -27);
  SetCell(0, 0, {1, 0, 0, 0, 0, 0, 0, 0}, 1.0);
  SetCell(0, 1, {1, tiny, tiny, tiny, 0, 0, 0, 0}, 2.0);
  const double input[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(FindWinningCell(input), 2.0);
}

TEST_F(ClassificationTest, AllZeroMapFillsFromTheLastCell) {
  const double input[8] = {2, 1, 3, 0, 1, 2, 4, 0};
  for (int i = 0; i < 196; ++i) {
    const int row = 13 - i / 14, column = 13 - i % 14;
    EXPECT_EQ(FindWinningCell(input), 0.0);
    ASSERT_TRUE(Map[row][column].used) << i;
    if (column > 0) {
      ASSERT_FALSE(Map[row][column - 1].used) << i;
    }
  }
}

TEST_F(ClassificationTest, SentencesBeyondTheMapGetClassZero) {
  FarMap();
  for (auto& row : Map)
    for (summarizer::MapCell& cell : row) cell.classLabel = 1.0;
  SetCell(0, 0, {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}, 2.0);  // far from all
  const double input[8] = {1, 1, 1, 0, 0, 1, 1, 0};
  for (int i = 0; i < 195; ++i) ASSERT_EQ(FindWinningCell(input), 1.0) << i;
  EXPECT_FALSE(Map[0][0].used);
  EXPECT_EQ(FindWinningCell(input), 2.0);  // the one cell left, however far
  EXPECT_EQ(FindWinningCell(input), 0.0);
  EXPECT_EQ(FindWinningCell(input), 0.0);
}

TEST_F(ClassificationTest, DistanceTooLargeForADoubleIsAnOverflow) {
  FarMap();
  SetCell(7, 7, {1e300, 0, 0, 0, 0, 0, 0, 0}, 1.0);
  const double input[8] = {1, 1, 1, 0, 0, 1, 1, 0};
  try {
    FindWinningCell(input);
    ADD_FAILURE() << "no error raised";
  } catch (const platform::EOverflow& error) {
    EXPECT_STREQ(error.what(), "Floating point overflow");
  }
}

// Sizes 2, 4, 6, 8, 12, 2: mean 34/6, so the size classes are 1, 2, 3, 3, 4, 1; weights
// and TF-ISF are all 0 (class 1); the locations and flags vary per sentence. The last
// sentence equals the first and takes the next nearest cell.
TEST_F(ClassificationTest, ClassifiesEverySentenceInTextOrder) {
  analysis::AnalysisRun run;
  FarMap();
  struct Row {
    int size;
    const char* textLocation;
    const char* paragraphLocation;
    uint8_t keyword, gist, cue;
    std::vector<double> classes;
  };
  const std::vector<Row> rows = {
      {2, "begin", "begin", 1, 0, 0, {1, 1, 1, 1, 0, 1, 1, 0}},
      {4, "middle", "end", 0, 1, 1, {2, 2, 3, 0, 1, 1, 1, 1}},
      {6, "end", "middle", 0, 0, 0, {3, 3, 2, 0, 0, 1, 1, 0}},
      {8, "", "Begin", 2, 0, 1, {3, 3, 3, 0, 0, 1, 1, 1}},
      {12, "middle", "middle", 1, 1, 1, {4, 2, 2, 1, 1, 1, 1, 1}},
      {2, "begin", "begin", 1, 0, 0, {1, 1, 1, 1, 0, 1, 1, 0}},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    analysis::frase& s = coretest::AddSentence("w", rows[i].size);
    s.textLocation = rows[i].textLocation;
    s.paragraphLocation = rows[i].paragraphLocation;
    s.hasKeyword = rows[i].keyword;
    s.hasGistWord = rows[i].gist;
    s.hasCuePhrase = rows[i].cue;
    if (i < 5) SetCell(1, static_cast<int>(i), rows[i].classes, 10.0 + i);
  }
  SetCell(7, 7, {1, 1, 1, 1, 0, 1, 1, 1}, 20.0);

  for (int pass = 0; pass < 2; ++pass) {
    summarizer::ClearMapUsedFlags();
    summarizer::ClassifySentences();
    std::vector<double> classes;
    for (const analysis::frase* s = analysis::SentenceList; s; s = s->next)
      classes.push_back(s->mapClass);
    EXPECT_EQ(classes, (std::vector<double>{10, 11, 12, 13, 14, 20})) << "pass " << pass;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(summarizer::InputVector[k], rows[5].classes[k]);
  }
}

TEST_F(ClassificationTest, EmptyListTakesNoCell) {
  analysis::AnalysisRun run;
  summarizer::ClassifySentences();
  for (auto& row : Map)
    for (summarizer::MapCell& cell : row) EXPECT_FALSE(cell.used);
}

}  // namespace
