#include "analysis/GistAndKeywords.h"

#include "analysis/SentenceTokens.h"

namespace analysis {

namespace {

constexpr int kKeywordCount = 2;

WordSet WordsOf(const palavraskg* list) {
  WordSet words;
  for (const palavraskg* w = list; w; w = w->next) words.insert(w->word);
  return words;
}

}  // namespace

void MarkGistWords(platform::TTable& lexicon, platform::TTable& stoplist,
                   const ProgressNotify& notify) {
  if (!SentenceList) return;
  // Of several sentences of the greatest weight the last one wins.
  frase* gist = SentenceList;
  for (frase* s = SentenceList->next; s; s = s->next) {
    if (s->weight >= gist->weight) gist = s;
    Notify(notify);
  }

  // Every occurrence of a word goes into the list, duplicates included.
  ForEachSentenceToken(
      gist->text, lexicon,
      [&](const std::string& token) {
        if (!stoplist.FindKey(token)) AppendWordEntry(GistWordList, GistWordTail, token);
        return false;
      },
      notify);

  MarkSentencesHolding(WordsOf(GistWordList), &frase::hasGistWord, lexicon, notify);
}

void MarkKeywords(platform::TTable& lexicon, const ProgressNotify& notify) {
  if (!WordList) return;
  for (int k = 0; k < kKeywordCount; ++k) {
    // Of several words of the greatest frequency the one met first in the text wins.
    palavra* candidate = WordList;
    for (palavra* w = WordList->next; w; w = w->next) {
      if (w->frequency > candidate->frequency) candidate = w;
      Notify(notify);
    }
    AppendWordEntry(KeywordList, KeywordTail, candidate->word);
    candidate->frequency = 0.0;
  }

  MarkSentencesHolding(WordsOf(KeywordList), &frase::hasKeyword, lexicon, notify);
}

}  // namespace analysis
