#include <cmath>

#include "analysis/AnalysisLists.h"
#include "analysis/FeatureClasses.h"
#include "platform/Errors.h"
#include "summarizer/SummarizerCore.h"

namespace summarizer {

double InputVector[8];

void ClearMapUsedFlags() {
  for (auto& row : Map)
    for (MapCell& cell : row) cell.used = false;
}

double FindWinningCell(const double input[8]) {
  MapCell* winner = nullptr;
  double winnerDistance = 0.0;
  for (auto& row : Map) {
    for (MapCell& cell : row) {
      if (cell.used) continue;
      // Each term is evaluated in extended precision; the sum is a double after each step.
      double distance = 0.0;
      for (int k = 0; k < 8; ++k) {
        const long double d = static_cast<long double>(input[k]) - cell.weights[k];
        distance = static_cast<double>(distance + d * d);
      }
      // Weights near the top of the double range: the distance cannot be held.
      if (std::isinf(distance)) throw platform::EOverflow();
      // "<=" lets the last of equally near cells win.
      if (!winner || distance <= winnerDistance) {
        winner = &cell;
        winnerDistance = distance;
      }
    }
  }
  // Once every cell is taken no cell can win; such a sentence gets no selecting class.
  if (!winner) return 0.0;
  winner->used = true;
  return winner->classLabel;
}

void ClassifySentences() {
  if (!analysis::SentenceList) return;
  const analysis::SentenceThresholds thresholds =
      analysis::ComputeFeatureThresholds(analysis::SentenceList);
  for (analysis::frase* s = analysis::SentenceList; s; s = s->next) {
    const auto classes = analysis::ComputeSentenceClasses(*s, thresholds);
    for (int k = 0; k < 8; ++k) InputVector[k] = classes[k];
    s->mapClass = FindWinningCell(InputVector);
  }
}

}  // namespace summarizer
