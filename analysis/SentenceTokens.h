// The canonical tokens of a sentence's text, stop words and sentence weights.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// The token ids of the sentences of SentenceList, asked for in list order: those that
// SplitSentences kept, so that no lexicon lookup is made again, or, for a sentence appended
// otherwise, the tokens of its text through ForEachSentenceToken, each given its id.
class SentenceTokenIds {
 public:
  explicit SentenceTokenIds(platform::TTable& lexicon) : lexicon_(lexicon) {}

  // Hands the id of every token of `sentence` to `visit` (bool(WordId), true to stop) in
  // order. With a notification, notifies once per byte of the text, as the walk of the text
  // does; for kept tokens all bytes are reported before the first token, so only a walk that
  // is never stopped takes one.
  template <typename Visit>
  void ForEach(const frase& sentence, Visit&& visit, const ProgressNotify& notify = {}) {
    if (const auto kept = KeptSentenceTokens(&sentence, cursor_)) {
      notify.Repeat(sentence.text.size());
      for (const WordId id : *kept)
        if (visit(id)) return;
      return;
    }
    ForEachSentenceToken(
        sentence.text, lexicon_, [&](const std::string& token) { return visit(WordIdOf(token)); },
        notify);
  }

 private:
  platform::TTable& lexicon_;
  size_t cursor_ = 0;  // among the kept sentences
};

// Sets `flag` of every sentence of SentenceList that holds a token of one of the ids
// `words`, walking each sentence's tokens only up to the first such token. Notifies once per
// sentence.
void MarkSentencesHolding(const std::vector<WordId>& words, uint8_t frase::*flag,
                          platform::TTable& lexicon, const ProgressNotify& notify);

// Sets the frequency of every WordList entry that the stop-word table holds to 0.0.
void ApplyStoplist(platform::TTable& stoplist);

// Every sentence's weight: the mean WordList frequency of its tokens that are not stop
// words (0.0 when none counts). Notifies once per sentence.
void ComputeSentenceWeights(platform::TTable& lexicon, const ProgressNotify& notify);

}  // namespace analysis
