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

// Thresholds of size, weight and tfIsf over a sentence list; all zero for an empty list.
SentenceThresholds ComputeFeatureThresholds(const frase* sentences);

int NumericFeatureClass(double value, const FeatureThresholds& t);  // 1 to 4
int LocationClass(const std::string& location);                     // 1 to 3
int FlagClass(unsigned char flag);                                  // 1 or 0

// The eight classes of one sentence in the feature order.
std::array<int, kFeatureCount> ComputeSentenceClasses(const frase& sentence,
                                                      const SentenceThresholds& t);

}  // namespace analysis
