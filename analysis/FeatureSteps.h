// Every feature step of a run, in the order a summary run takes them.
#pragma once

#include "analysis/LexicalTables.h"
#include "analysis/ProgressNotify.h"

namespace analysis {

// After SplitSentences: ApplyStoplist, ComputeSentenceWeights, ComputeTfIsf,
// MarkGistWords, MarkKeywords, MarkLocations and MarkCuePhrases, each given `notify`.
void ComputeAllFeatures(LexicalTables& tables, const ProgressNotify& notify);

}  // namespace analysis
