#include "analysis/AnalysisLists.h"

#include <memory>
#include <unordered_map>

namespace analysis {

frase* SentenceList = nullptr;
frase* SentenceTail = nullptr;
frase* CurSentence = nullptr;
frase* MarkSentence = nullptr;
palavra* WordList = nullptr;
palavra* WordTail = nullptr;
palavra* CurWord = nullptr;
palavra* MarkWord = nullptr;
palavra* SentenceWordList = nullptr;
palavra* SentenceWordTail = nullptr;
palavra* CurSentenceWord = nullptr;
palavraskg* GistWordList = nullptr;
palavraskg* GistWordTail = nullptr;
palavraskg* CurGistWord = nullptr;
palavraskg* KeywordList = nullptr;
palavraskg* KeywordTail = nullptr;
palavraskg* CurKeyword = nullptr;

namespace {

// Each word of a palavra list to its entry. A list holds every word once, so the entry found
// is the first match of a linear search. The keys view the entries' own strings, which stay
// put because the records are never moved.
using WordIndex = std::unordered_map<std::string_view, palavra*>;

WordIndex WordListIndex;
WordIndex SentenceWordIndex;

template <typename Record>
void Append(Record*& head, Record*& tail, Record* record) {
  record->next = nullptr;
  if (!head)
    head = record;
  else
    tail->next = record;
  tail = record;
}

template <typename Record>
void FreeList(Record*& head, Record*& tail, Record*& cursor) {
  cursor = head;
  tail = nullptr;
  while (cursor) {
    head = head->next;
    delete cursor;
    cursor = head;
  }
}

palavra* Find(palavra* head, WordIndex& index, std::string_view word) {
  // A list emptied behind the index's back must not leave stale entries in it.
  if (!head) index.clear();
  auto it = index.find(word);
  return it == index.end() ? nullptr : it->second;
}

void Count(palavra*& head, palavra*& tail, WordIndex& index, std::string_view word) {
  if (palavra* entry = Find(head, index, word)) {
    entry->frequency += 1.0;
    return;
  }
  auto entry = std::make_unique<palavra>();
  entry->word = word;
  entry->frequency = 1.0;
  index.emplace(entry->word, entry.get());
  Append(head, tail, entry.release());
}

}  // namespace

void ResetAnalysis() {
  SentenceList = SentenceTail = CurSentence = MarkSentence = nullptr;
  WordList = WordTail = CurWord = MarkWord = nullptr;
  SentenceWordList = SentenceWordTail = CurSentenceWord = nullptr;
  GistWordList = GistWordTail = CurGistWord = nullptr;
  KeywordList = KeywordTail = CurKeyword = nullptr;
  WordListIndex.clear();
  SentenceWordIndex.clear();
}

void FreeAnalysis() {
  FreeList(SentenceList, SentenceTail, CurSentence);
  MarkSentence = nullptr;
  WordListIndex.clear();
  FreeList(WordList, WordTail, CurWord);
  MarkWord = nullptr;
  FreeList(GistWordList, GistWordTail, CurGistWord);
  FreeList(KeywordList, KeywordTail, CurKeyword);
}

void AppendSentence(frase* sentence) {
  Append(SentenceList, SentenceTail, sentence);
}

void AppendWordEntry(palavraskg*& head, palavraskg*& tail, const std::string& word) {
  auto* entry = new palavraskg;
  entry->word = word;
  Append(head, tail, entry);
}

void CountWord(std::string_view word) {
  Count(WordList, WordTail, WordListIndex, word);
}

palavra* FindWord(std::string_view word) {
  return Find(WordList, WordListIndex, word);
}

void CountSentenceWord(std::string_view word) {
  Count(SentenceWordList, SentenceWordTail, SentenceWordIndex, word);
}

void ClearSentenceWordList() {
  SentenceWordIndex.clear();
  FreeList(SentenceWordList, SentenceWordTail, CurSentenceWord);
}

}  // namespace analysis
