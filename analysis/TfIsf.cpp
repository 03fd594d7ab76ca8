#include "analysis/TfIsf.h"

#include <cmath>
#include <vector>

#include "analysis/SentenceTokens.h"

namespace analysis {

namespace {

// sf of every word by its id: the number of sentences holding it, counted in one pass over
// every sentence's tokens, so that no sentence is read again for each word tested against it.
std::vector<int32_t> SentenceFrequencies(platform::TTable& lexicon) {
  std::vector<int32_t> sentences(WordIdCount(), 0);
  std::vector<int32_t> lastSentence(WordIdCount(), -1);  // so that each sentence counts once
  SentenceTokenIds tokens(lexicon);
  int32_t index = 0;
  for (const frase* s = SentenceList; s; s = s->next, ++index) {
    tokens.ForEach(*s, [&](WordId id) {
      if (id >= sentences.size()) {  // a word first met in a sentence the split did not make
        sentences.resize(id + 1, 0);
        lastSentence.resize(id + 1, -1);
      }
      if (lastSentence[id] != index) {
        lastSentence[id] = index;
        ++sentences[id];
      }
      return false;
    });
  }
  return sentences;
}

}  // namespace

void ComputeTfIsf(platform::TTable& lexicon, const ProgressNotify& notify) {
  const std::vector<int32_t> sf = SentenceFrequencies(lexicon);
  int32_t sentenceCount = 0;
  for (const frase* s = SentenceList; s; s = s->next) ++sentenceCount;

  // log10(N / sf) of every word that a sentence holds, in extended precision.
  std::vector<long double> inverse(sf.size());
  for (size_t id = 0; id < sf.size(); ++id)
    if (sf[id] > 0) inverse[id] = std::log10(static_cast<long double>(sentenceCount) / sf[id]);

  SentenceTokenIds tokens(lexicon);
  std::vector<int32_t> termSentence(sf.size(), -1);  // the last sentence that listed the word
  std::vector<long double> termInverses;  // that of each entry of SentenceWordList, in order
  int32_t index = 0;
  for (frase* s = SentenceList; s; s = s->next, ++index) {
    termInverses.clear();
    int32_t tokenCount = 0;
    // The counting pass reports each byte of the sentence's text.
    tokens.ForEach(
        *s,
        [&](WordId id) {
          CountSentenceWord(WordOfId(id));
          if (termSentence[id] != index) {  // the list gained an entry for it
            termSentence[id] = index;
            termInverses.push_back(inverse[id]);
          }
          ++tokenCount;
          return false;
        },
        notify);

    const long double* termInverse = termInverses.data();
    for (palavra* e = SentenceWordList; e; e = e->next, ++termInverse) {
      // One report per sentence tested for the word.
      notify.Repeat(sentenceCount);
      e->frequency = static_cast<double>(*termInverse * e->frequency);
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
