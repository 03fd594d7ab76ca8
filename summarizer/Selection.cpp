#include <algorithm>
#include <vector>

#include "analysis/AnalysisLists.h"
#include "summarizer/SummarizerCore.h"

namespace summarizer {

double CompressionRate = 0.0;
int32_t TextSize = 0;
int32_t SummarySize = 0;

namespace {

// One hundredth as an extended value: the 64-bit-significand number nearest to 0.01
// (about 2.0e-22 below it), not the double nearest to 0.01.
constexpr long double kOneHundredth = 0.01L;

bool HasSelectingClass(const analysis::frase& s) {
  return s.mapClass == 1.0 || s.mapClass == 2.0;
}

// Deselects victims, in the given order, while the selected total exceeds the budget.
void Trim(const std::vector<analysis::frase*>& victims, int32_t selectedTotal) {
  for (analysis::frase* s : victims) {
    if (selectedTotal <= SummarySize) return;
    s->selected = 0;
    selectedTotal -= s->size;
  }
}

// Victims go lowest weight first and, among equal weights, earliest first: a stable sort
// gives the order that a fresh scan for the strictly smallest weight gives on every pass.
void SortByWeight(std::vector<analysis::frase*>& sentences) {
  std::stable_sort(
      sentences.begin(), sentences.end(),
      [](const analysis::frase* a, const analysis::frase* b) { return a->weight < b->weight; });
}

}  // namespace

void SelectSentences() {
  TextSize = 0;
  for (const analysis::frase* s = analysis::SentenceList; s; s = s->next) TextSize += s->size;

  // Each step rounded to the 64-bit significand, in this order; the budget is truncated.
  const long double t = TextSize;
  const long double p = t * static_cast<long double>(CompressionRate);
  const long double d = t - p;
  const long double q = t * kOneHundredth;
  const long double budget = d + q;
  SummarySize = static_cast<int32_t>(budget);

  int32_t selectedTotal = 0;
  std::vector<analysis::frase*> classOne, classTwo;
  for (analysis::frase* s = analysis::SentenceList; s; s = s->next) {
    if (!HasSelectingClass(*s)) continue;
    s->selected = 1;
    selectedTotal += s->size;
    (s->mapClass == 2.0 ? classTwo : classOne).push_back(s);
  }

  if (selectedTotal == 0) {
    // All-sentences mode: every sentence is a candidate, whatever its class.
    std::vector<analysis::frase*> all;
    for (analysis::frase* s = analysis::SentenceList; s; s = s->next) {
      s->selected = 1;
      selectedTotal += s->size;
      all.push_back(s);
    }
    SortByWeight(all);
    Trim(all, selectedTotal);
    return;
  }

  // Class mode: every class-2 sentence goes before any class-1 sentence.
  SortByWeight(classTwo);
  SortByWeight(classOne);
  classTwo.insert(classTwo.end(), classOne.begin(), classOne.end());
  Trim(classTwo, selectedTotal);
}

}  // namespace summarizer
