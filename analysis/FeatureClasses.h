// Reduction of a sentence's eight features to small integer classes.
#pragma once

#include <array>
#include <string>

#include "analysis/AnalysisLists.h"

namespace analysis {

inline constexpr int kFeatureCount = 8;

struct FeatureThresholds {
  double low = 0.0;
  double mean = 0.0;
  double high = 0.0;
};

struct SentenceThresholds {
  FeatureThresholds size;
  FeatureThresholds weight;
  FeatureThresholds tfIsf;
};

// Thresholds of size, weight and tfIsf over a sentence list (the maximum starts at 0.0);
// all zero for an empty list, which has no mean. Reads the list, changes nothing.
SentenceThresholds ComputeFeatureThresholds(const frase* sentences);

// 1 up to low, 2 up to mean, 3 up to high, else 4; a value on a bound takes the lower class.
int NumericFeatureClass(double value, const FeatureThresholds& t);
// "begin" 1, "middle" 2, any other string 3.
int LocationClass(const std::string& location);
// 1 for the byte 1, else 0.
int FlagClass(unsigned char flag);

// The eight classes of one sentence in the feature order.
std::array<int, kFeatureCount> ComputeSentenceClasses(const frase& sentence,
                                                      const SentenceThresholds& t);

}  // namespace analysis
