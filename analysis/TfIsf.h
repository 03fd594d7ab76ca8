#pragma once

#include "analysis/AnalysisLists.h"
#include "platform/Tables.h"

namespace analysis {

// Every sentence's tfIsf: the sum over its distinct tokens of tf * log10(N / sf), divided
// by its number of tokens (0.0 for a sentence without tokens).
void ComputeTfIsf(platform::TTable& lexicon, const ProgressNotify& notify);

}  // namespace analysis
