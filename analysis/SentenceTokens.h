// The canonical tokens of a sentence's text, stop words and sentence weights.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>

#include "analysis/AnalysisLists.h"
#include "platform/Tables.h"

namespace analysis {

// Receives each token; returns true to stop the walk.
using TokenVisitor = std::function<bool(const std::string& token)>;

// Hands every canonical token of `text` (split at '#') to `visit` in order; a visitor that
// stops ends the walk before any further lexicon lookup. With a notification, notifies
// once per byte before handling it.
void ForEachSentenceToken(const std::string& text, platform::TTable& lexicon,
                          const TokenVisitor& visit, const ProgressNotify& notify = {});

bool SentenceHasWord(const std::string& word, const std::string& text, platform::TTable& lexicon);

using WordSet = std::unordered_set<std::string>;

// Sets `flag` of every sentence of SentenceList that holds a token in `words`, walking
// each sentence's tokens only up to the first such token. Notifies once per sentence.
void MarkSentencesHolding(const WordSet& words, uint8_t frase::*flag, platform::TTable& lexicon,
                          const ProgressNotify& notify);

// Sets the frequency of every WordList entry that the stop-word table holds to 0.0.
void ApplyStoplist(platform::TTable& stoplist);

// Every sentence's weight: the mean WordList frequency of its tokens that are not stop
// words (0.0 when none counts). Notifies once per sentence.
void ComputeSentenceWeights(platform::TTable& lexicon, const ProgressNotify& notify);

}  // namespace analysis
