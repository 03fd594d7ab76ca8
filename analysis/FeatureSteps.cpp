/*
 * Runs every feature step once, in a fixed order, over the run's shared lists.
 */
#include "analysis/FeatureSteps.h"

#include "analysis/GistAndKeywords.h"
#include "analysis/Locations.h"
#include "analysis/SentenceTokens.h"
#include "analysis/TfIsf.h"

namespace analysis {

void ComputeAllFeatures(LexicalTables& tables, const ProgressNotify& notify) {
  // ApplyStoplist must come before the weights, so that stop words drop out of each mean.
  // MarkKeywords zeroes the top frequencies, so it must come after the weights.
  ApplyStoplist(tables.Table2);
  ComputeSentenceWeights(tables.Table1, notify);
  ComputeTfIsf(tables.Table1, notify);
  MarkGistWords(tables.Table1, tables.Table2, notify);
  MarkKeywords(tables.Table1, notify);
  MarkLocations(notify);
  MarkCuePhrases(tables.Table1, tables.Table3, notify);
}

}  // namespace analysis
