#include "analysis/FeatureClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace analysis {
namespace {

// Owns a sentence list built from the given sizes (weight and tfIsf set by the caller).
class Sentences {
 public:
  explicit Sentences(const std::vector<int32_t>& sizes) : records_(sizes.size()) {
    for (size_t k = 0; k < sizes.size(); ++k) {
      records_[k].size = sizes[k];
      records_[k].next = k + 1 < sizes.size() ? &records_[k + 1] : nullptr;
    }
  }
  const frase* Head() const { return records_.empty() ? nullptr : &records_[0]; }
  frase& operator[](size_t k) { return records_[k]; }

 private:
  std::vector<frase> records_;
};

std::vector<int> SizeClasses(const std::vector<int32_t>& sizes) {
  Sentences list(sizes);
  const SentenceThresholds t = ComputeFeatureThresholds(list.Head());
  std::vector<int> classes;
  for (const frase* s = list.Head(); s; s = s->next)
    classes.push_back(ComputeSentenceClasses(*s, t)[0]);
  return classes;
}

TEST(FeatureClassesTest, ThresholdsExample) {
  Sentences list({2, 4, 6, 8, 12});
  const SentenceThresholds t = ComputeFeatureThresholds(list.Head());
  EXPECT_DOUBLE_EQ(t.size.mean, 6.4);
  EXPECT_DOUBLE_EQ(t.size.low, 3.2);
  EXPECT_DOUBLE_EQ(t.size.high, 9.2);
  EXPECT_EQ(SizeClasses({2, 4, 6, 8, 12}), (std::vector<int>{1, 2, 2, 3, 4}));
}

TEST(FeatureClassesTest, ValueOnABoundTakesTheLowerClass) {
  const FeatureThresholds t{2.0, 4.0, 7.0};
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int expected;
  } cases[] = {
      {-1.0, 1},  {0.0, 1},
      {2.0, 1},   {std::nextafter(2.0, inf), 2},
      {4.0, 2},   {std::nextafter(4.0, inf), 3},
      {7.0, 3},   {std::nextafter(7.0, inf), 4},
      {1e300, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NumericFeatureClass(c.value, t), c.expected) << "value " << c.value;
}

TEST(FeatureClassesTest, SizeClassesOfSmallLists) {
  const struct {
    std::vector<int32_t> sizes;
    std::vector<int> classes;
  } cases[] = {
      {{5}, {2}},
      {{0}, {1}},
      {{3, 3, 3}, {2, 2, 2}},
      {{0, 0, 0}, {1, 1, 1}},
      {{1, 9}, {1, 4}},
      // A sentence without words lowers the bounds: 5 is class 2 beside 7, class 3 once a
      // sentence of size 0 joins them.
      {{5, 7}, {2, 4}},
      {{5, 7, 0}, {3, 4, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeClasses(c.sizes), c.classes);
}

TEST(FeatureClassesTest, EmptyListGivesZeroThresholds) {
  const SentenceThresholds t = ComputeFeatureThresholds(nullptr);
  for (const FeatureThresholds& f : {t.size, t.weight, t.tfIsf}) {
    EXPECT_EQ(f.low, 0.0);
    EXPECT_EQ(f.mean, 0.0);
    EXPECT_EQ(f.high, 0.0);
  }
}

TEST(FeatureClassesTest, MaximumStartsAtZero) {
  Sentences list({1, 1});
  list[0].weight = -4.0;
  list[1].weight = -2.0;
  const SentenceThresholds t = ComputeFeatureThresholds(list.Head());
  EXPECT_EQ(t.weight.mean, -3.0);
  EXPECT_EQ(t.weight.low, -1.5);
  EXPECT_EQ(t.weight.high, -1.5);  // halfway from -3 to the maximum 0
}

// The running sum is stored as a 64-bit float after each addition, while the bounds are
// evaluated in extended precision and rounded once.
TEST(FeatureClassesTest, SumHeldAsDoubleBoundsEvaluatedExtended) {
  Sentences list({0, 0, 0});
  list[0].tfIsf = 9007199254740992.0;  // 2^53: adding 1.0 to it is lost in a double
  list[1].tfIsf = 1.0;
  list[2].tfIsf = 1.0;
  const SentenceThresholds t = ComputeFeatureThresholds(list.Head());
  EXPECT_EQ(t.tfIsf.mean, 3002399751580330.5);  // 2^53 / 3, not (2^53 + 2) / 3
  EXPECT_EQ(t.tfIsf.low, 1501199875790165.25);
  EXPECT_EQ(t.tfIsf.high, 6004799503160661.0);  // 64-bit steps would round to ...662
}

TEST(FeatureClassesTest, LocationAndFlagClasses) {
  const struct {
    const char* location;
    int expected;
  } locations[] = {{"begin", 1}, {"middle", 2}, {"end", 3},    {"", 3},
                   {"Begin", 3}, {"begin ", 3}, {"MIDDLE", 3}, {"midd", 3}};
  for (const auto& c : locations) EXPECT_EQ(LocationClass(c.location), c.expected) << c.location;

  EXPECT_EQ(FlagClass(0), 0);
  EXPECT_EQ(FlagClass(1), 1);
  EXPECT_EQ(FlagClass(2), 0);
  EXPECT_EQ(FlagClass(255), 0);
}

TEST(FeatureClassesTest, SentenceClassesFollowTheFeatureOrder) {
  Sentences list({1, 1, 10});
  frase& s = list[2];
  s.textLocation = "middle";
  s.paragraphLocation = "begin";
  s.hasKeyword = 1;
  s.hasGistWord = 0;
  s.hasCuePhrase = 1;
  list[0].weight = 3.0;
  list[1].weight = 0.0;
  s.weight = 2.0;  // mean 5/3, high 7/3: class 3
  s.tfIsf = 0.0;   // every tfIsf 0: class 1
  const SentenceThresholds t = ComputeFeatureThresholds(list.Head());
  EXPECT_EQ(ComputeSentenceClasses(s, t), (std::array<int, kFeatureCount>{4, 2, 1, 1, 0, 3, 1, 1}));
}

}  // namespace
}  // namespace analysis
