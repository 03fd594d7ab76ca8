#include "analysis/TfIsf.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "analysis/SentenceTokens.h"

namespace analysis {

namespace {

struct SentenceFrequency {
  int32_t sentences = 0;      // sf: the number of sentences holding the token
  int32_t lastSentence = -1;  // the last sentence counted, so each counts once
};

using SentenceFrequencies = std::unordered_map<std::string, SentenceFrequency>;

// sf of every token of the text, from one walk over every sentence instead of one
// SentenceHasWord test per sentence and distinct token.
SentenceFrequencies CountSentenceFrequencies(platform::TTable& lexicon) {
  SentenceFrequencies frequencies;
  int32_t index = 0;
  for (const frase* s = SentenceList; s; s = s->next, ++index) {
    ForEachSentenceToken(s->text, lexicon, [&](const std::string& token) {
      SentenceFrequency& f = frequencies[token];
      if (f.lastSentence != index) {
        f.lastSentence = index;
        ++f.sentences;
      }
      return false;
    });
  }
  return frequencies;
}

}  // namespace

void ComputeTfIsf(platform::TTable& lexicon, const ProgressNotify& notify) {
  int32_t sentenceCount = 0;
  for (const frase* s = SentenceList; s; s = s->next) ++sentenceCount;
  const SentenceFrequencies frequencies = CountSentenceFrequencies(lexicon);

  for (frase* s = SentenceList; s; s = s->next) {
    int32_t tokenCount = 0;
    ForEachSentenceToken(
        s->text, lexicon,
        [&](const std::string& token) {
          CountSentenceWord(token);
          ++tokenCount;
          return false;
        },
        notify);

    for (palavra* e = SentenceWordList; e; e = e->next) {
      const int32_t sf = frequencies.at(e->word).sentences;
      // One notification per sentence tested for the word.
      if (notify) {
        for (int32_t i = 0; i < sentenceCount; ++i) notify();
      }
      const long double quotient = static_cast<long double>(sentenceCount) / sf;
      e->frequency = static_cast<double>(std::log10(quotient) * e->frequency);
      s->tfIsf = static_cast<double>(static_cast<long double>(s->tfIsf) + e->frequency);
      Notify(notify);
    }

    // A sentence without tokens has no terms to average; it scores nothing.
    s->tfIsf = tokenCount == 0
                   ? 0.0
                   : static_cast<double>(static_cast<long double>(s->tfIsf) / tokenCount);
    ClearSentenceWordList();
  }
}

}  // namespace analysis
