/*
 * Turns each sentence's eight features into small integer classes. One pass over the sentence list
 * per numeric feature gives low, mean and high bounds. ComputeSentenceClasses then buckets size,
 * weight and tfIsf against those bounds, maps the two location strings to 1-3 and the three flags
 * to 0 or 1. The bounds depend on every sentence, so they must be computed over the finished list.
 */
#include "analysis/FeatureClasses.h"

namespace analysis {

namespace {

// The bounds of one feature. The running sum and the maximum are stored as 64-bit floats
// after every step; the quotients are evaluated in extended precision and rounded once.
template <typename Feature>
FeatureThresholds Thresholds(const frase* sentences, Feature feature) {
  double maximum = 0.0;
  double sum = 0.0;
  int32_t count = 0;
  for (const frase* s = sentences; s; s = s->next) {
    const double value = feature(*s);
    if (value > maximum) maximum = value;
    sum = static_cast<double>(static_cast<long double>(sum) + value);
    ++count;
  }
  FeatureThresholds t;
  // Returning early avoids dividing by zero.
  if (count == 0) return t;  // no sentence: nothing to measure against
  t.mean = static_cast<double>(static_cast<long double>(sum) / count);
  t.low = static_cast<double>(static_cast<long double>(t.mean) / 2.0L);
  // For sizes 4, 6 and 8: sum 18, mean 6, low 3, high 6 + (8 - 6) / 2 = 7.
  t.high = static_cast<double>(static_cast<long double>(t.mean) +
                               (static_cast<long double>(maximum) - t.mean) / 2.0L);
  return t;
}

}  // namespace

SentenceThresholds ComputeFeatureThresholds(const frase* sentences) {
  SentenceThresholds t;
  t.size = Thresholds(sentences, [](const frase& s) { return static_cast<double>(s.size); });
  t.weight = Thresholds(sentences, [](const frase& s) { return s.weight; });
  t.tfIsf = Thresholds(sentences, [](const frase& s) { return s.tfIsf; });
  return t;
}

// With equal values, for example 5 and 5, low is 2.5 and mean and high are both 5, so every value
// falls in class 2, and classes 3 and 4 never occur.
int NumericFeatureClass(double value, const FeatureThresholds& t) {
  if (value <= t.low) return 1;
  if (value <= t.mean) return 2;
  if (value <= t.high) return 3;
  return 4;
}

int LocationClass(const std::string& location) {
  if (location == "begin") return 1;
  if (location == "middle") return 2;
  // "end", and also an empty location string on a sentence never marked, both give 3.
  return 3;
}

int FlagClass(unsigned char flag) {
  // Only exactly 1 counts; a flag of 2 gives 0.
  return flag == 1 ? 1 : 0;
}

std::array<int, kFeatureCount> ComputeSentenceClasses(const frase& sentence,
                                                      const SentenceThresholds& t) {
  return {
      NumericFeatureClass(static_cast<double>(sentence.size), t.size),
      LocationClass(sentence.textLocation),
      LocationClass(sentence.paragraphLocation),
      FlagClass(sentence.hasKeyword),
      FlagClass(sentence.hasGistWord),
      NumericFeatureClass(sentence.weight, t.weight),
      NumericFeatureClass(sentence.tfIsf, t.tfIsf),
      FlagClass(sentence.hasCuePhrase),
  };
}

}  // namespace analysis
