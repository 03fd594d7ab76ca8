#include "analysis/TfIsf.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/SentenceTokens.h"

namespace analysis {

namespace {

struct SentenceFrequency {
  int32_t sentences = 0;      // sf: the number of sentences holding the token
  int32_t lastSentence = -1;  // the last sentence counted, so that each counts once
};

using Term = std::pair<const std::string, SentenceFrequency>;

struct Token {
  const Term* term;
  bool firstInSentence;  // the sentence's term list gains an entry for it
};

// The tokens of every sentence, read once for the whole step, each with the sentence
// frequency of its word, so that no sentence is read again for each word tested against it.
struct TextTokens {
  std::unordered_map<std::string, SentenceFrequency> terms;
  std::vector<Token> tokens;         // sentence after sentence
  std::vector<size_t> sentenceEnds;  // for each sentence, the end of its tokens
};

TextTokens ReadTextTokens(platform::TTable& lexicon) {
  TextTokens text;
  int32_t index = 0;
  for (const frase* s = SentenceList; s; s = s->next, ++index) {
    ForEachSentenceToken(s->text, lexicon, [&](const std::string& token) {
      Term& term = *text.terms.try_emplace(token).first;
      const bool firstInSentence = term.second.lastSentence != index;
      if (firstInSentence) {
        term.second.lastSentence = index;
        ++term.second.sentences;
      }
      text.tokens.push_back({&term, firstInSentence});
      return false;
    });
    text.sentenceEnds.push_back(text.tokens.size());
  }
  return text;
}

}  // namespace

void ComputeTfIsf(platform::TTable& lexicon, const ProgressNotify& notify) {
  const TextTokens text = ReadTextTokens(lexicon);
  const auto sentenceCount = static_cast<int32_t>(text.sentenceEnds.size());

  std::vector<int32_t> sentenceFrequencies;
  size_t first = 0;
  size_t index = 0;
  for (frase* s = SentenceList; s; s = s->next, ++index) {
    const size_t end = text.sentenceEnds[index];
    // The counting pass reports each byte of the sentence's text.
    notify.Repeat(s->text.size());
    // sf of each entry of SentenceWordList, in the order of the entries.
    sentenceFrequencies.clear();
    for (size_t t = first; t < end; ++t) {
      const Token& token = text.tokens[t];
      CountSentenceWord(token.term->first);
      if (token.firstInSentence) sentenceFrequencies.push_back(token.term->second.sentences);
    }
    const auto tokenCount = static_cast<int32_t>(end - first);
    first = end;

    const int32_t* sf = sentenceFrequencies.data();
    for (palavra* e = SentenceWordList; e; e = e->next, ++sf) {
      // One report per sentence tested for the word.
      notify.Repeat(sentenceCount);
      const long double quotient = static_cast<long double>(sentenceCount) / *sf;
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
