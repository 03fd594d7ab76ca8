#pragma once

#include "analysis/AnalysisLists.h"
#include "platform/Tables.h"

namespace analysis {

// Picks the last sentence of greatest weight, lists its tokens that are not stop words
// in GistWordList and marks hasGistWord. Does nothing on an empty sentence list.
void MarkGistWords(platform::TTable& lexicon, platform::TTable& stoplist,
                   const ProgressNotify& notify);

// Takes the two most frequent words of WordList as keywords (their frequency becomes 0.0)
// and marks hasKeyword. Does nothing on an empty word list.
void MarkKeywords(platform::TTable& lexicon, const ProgressNotify& notify);

}  // namespace analysis
