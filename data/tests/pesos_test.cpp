// The shipped "pesos.dat" loads as the summarizer reads it, whatever the decimal
// separator, into 196 cells of sentence classes with labels 1, 2 and 3.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "platform/Numbers.h"
#include "summarizer/SummarizerCore.h"

namespace {

// Runs the loader with the data folder as the current directory, as Quillet starts there.
void LoadFromDataFolder(char separator) {
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  const std::string data = std::string(QUILLET_SOURCE_DIR) + "/data";
  ASSERT_EQ(chdir(data.c_str()), 0);
  const char previousSeparator = platform::DecimalSeparator;
  platform::DecimalSeparator = separator;
  summarizer::LoadMapWeights();
  platform::DecimalSeparator = previousSeparator;
  ASSERT_EQ(chdir(previous), 0);
}

TEST(DefaultMapTest, LoadsTheSameCellsWithEitherDecimalSeparator) {
  // The largest class of each feature, in the feature order.
  const double largest[8] = {4, 3, 3, 1, 1, 4, 4, 1};
  const double least[8] = {1, 1, 1, 0, 0, 1, 1, 0};
  for (char separator : {',', '.'}) {
    SCOPED_TRACE(separator);
    for (auto& row : summarizer::Map)
      for (auto& cell : row) cell = summarizer::MapCell{};
    LoadFromDataFolder(separator);
    std::set<double> labels;
    for (const auto& row : summarizer::Map) {
      for (const auto& cell : row) {
        for (int k = 0; k < 8; ++k) {
          EXPECT_GE(cell.weights[k], least[k]);
          EXPECT_LE(cell.weights[k], largest[k]);
        }
        labels.insert(cell.classLabel);
      }
    }
    EXPECT_EQ(labels, (std::set<double>{1, 2, 3}));
    // The first cell is the middle of the space, a middling sentence left out.
    const summarizer::MapCell& first = summarizer::Map[0][0];
    const double middle[8] = {2, 2, 2, 0, 0, 2, 2, 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(first.weights[k], middle[k]);
    EXPECT_EQ(first.classLabel, 3);
  }
}

}  // namespace
