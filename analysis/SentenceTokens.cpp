#include "analysis/SentenceTokens.h"

#include <string_view>

#include "analysis/Splitter.h"

namespace analysis {

void ForEachSentenceToken(const std::string& text, platform::TTable& lexicon,
                          const TokenVisitor& visit, const ProgressNotify& notify) {
  // Every '#' ends a token, and so does the last byte; a final '#' adds no empty token.
  // CanonicalWord drops the punctuation that the token must not hold.
  const std::string_view bytes = text;
  const size_t length = bytes.size();
  size_t start = 0;
  while (start < length) {
    const size_t separator = bytes.find('#', start);
    const size_t wordEnd = separator == std::string::npos ? length : separator;
    const size_t next = separator == std::string::npos ? length : separator + 1;
    // The bytes of this token, its '#' included, are taken up before it is handed on.
    notify.Repeat(next - start);
    if (visit(CanonicalWord(bytes.substr(start, wordEnd - start), lexicon))) return;
    start = next;
  }
}

bool SentenceHasWord(const std::string& word, const std::string& text, platform::TTable& lexicon) {
  bool found = false;
  ForEachSentenceToken(text, lexicon, [&](const std::string& token) {
    found = token == word;
    return found;
  });
  return found;
}

void MarkSentencesHolding(const std::vector<WordId>& words, uint8_t frase::*flag,
                          platform::TTable& lexicon, const ProgressNotify& notify) {
  // Any id given after this belongs to another word, so it is not held.
  std::vector<bool> held(WordIdCount());
  for (const WordId id : words) held[id] = true;

  SentenceTokenIds tokens(lexicon);
  for (frase* s = SentenceList; s; s = s->next) {
    tokens.ForEach(*s, [&](WordId id) {
      if (id >= held.size() || !held[id]) return false;
      s->*flag = 1;
      return true;
    });
    Notify(notify);
  }
}

void ApplyStoplist(platform::TTable& stoplist) {
  for (palavra* w = WordList; w; w = w->next) {
    if (stoplist.FindKey(w->word)) w->frequency = 0.0;
  }
}

void ComputeSentenceWeights(platform::TTable& lexicon, const ProgressNotify& notify) {
  SentenceTokenIds tokens(lexicon);
  for (frase* s = SentenceList; s; s = s->next) {
    int32_t count = 0;
    // weight holds the running sum, rounded to double after each addition.
    tokens.ForEach(*s, [&](WordId id) {
      const palavra* entry = EntryOfId(id);
      if (entry && entry->frequency != 0.0) {
        s->weight = static_cast<double>(static_cast<long double>(s->weight) + entry->frequency);
        ++count;
      }
      return false;
    });
    // A sentence without a counting token has no mean; it weighs nothing.
    s->weight = count == 0 ? 0.0 : static_cast<double>(static_cast<long double>(s->weight) / count);
    Notify(notify);
  }
}

}  // namespace analysis
