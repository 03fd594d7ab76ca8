#include "analysis/AnalysisLists.h"

#include <functional>
#include <memory>
#include <vector>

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
// is the first match of a linear search. Open addressing with linear probing over slots that
// keep the word's hash beside the entry: a probe touches one contiguous array, and an entry's
// word is read only when the hashes agree.
class WordIndex {
 public:
  static size_t Hash(std::string_view word) { return std::hash<std::string_view>{}(word); }

  palavra* Find(std::string_view word, size_t hash) const {
    for (size_t i = hash & Mask(); slots_[i].entry; i = (i + 1) & Mask())
      if (slots_[i].hash == hash && slots_[i].entry->word == word) return slots_[i].entry;
    return nullptr;
  }

  // `entry->word` must not be in the index yet.
  void Insert(palavra* entry, size_t hash) {
    if (2 * (size_ + 1) > slots_.size()) Rehash(2 * slots_.size());
    Place({hash, entry});
    ++size_;
  }

  // Back to a small table, so that clearing after each of many short lists stays cheap.
  void Clear() {
    if (size_ == 0) return;
    slots_.assign(kInitialSlots, Slot{});
    size_ = 0;
  }

 private:
  struct Slot {
    size_t hash = 0;
    palavra* entry = nullptr;
  };
  static constexpr size_t kInitialSlots = 16;  // a power of two, as every size is

  size_t Mask() const { return slots_.size() - 1; }

  void Place(Slot slot) {
    size_t i = slot.hash & Mask();
    while (slots_[i].entry) i = (i + 1) & Mask();
    slots_[i] = slot;
  }

  void Rehash(size_t slots) {
    std::vector<Slot> old(slots, Slot{});
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.entry) Place(slot);
  }

  std::vector<Slot> slots_ = std::vector<Slot>(kInitialSlots);
  size_t size_ = 0;
};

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

palavra* Find(palavra* head, WordIndex& index, std::string_view word, size_t hash) {
  // A list emptied behind the index's back must not leave stale entries in it.
  if (!head) index.Clear();
  return index.Find(word, hash);
}

void Count(palavra*& head, palavra*& tail, WordIndex& index, std::string_view word) {
  const size_t hash = WordIndex::Hash(word);
  if (palavra* entry = Find(head, index, word, hash)) {
    entry->frequency += 1.0;
    return;
  }
  auto entry = std::make_unique<palavra>();
  entry->word = word;
  entry->frequency = 1.0;
  index.Insert(entry.get(), hash);
  Append(head, tail, entry.release());
}

}  // namespace

void ResetAnalysis() {
  SentenceList = SentenceTail = CurSentence = MarkSentence = nullptr;
  WordList = WordTail = CurWord = MarkWord = nullptr;
  SentenceWordList = SentenceWordTail = CurSentenceWord = nullptr;
  GistWordList = GistWordTail = CurGistWord = nullptr;
  KeywordList = KeywordTail = CurKeyword = nullptr;
  WordListIndex.Clear();
  SentenceWordIndex.Clear();
}

void FreeAnalysis() {
  FreeList(SentenceList, SentenceTail, CurSentence);
  MarkSentence = nullptr;
  WordListIndex.Clear();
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
  return Find(WordList, WordListIndex, word, WordIndex::Hash(word));
}

void CountSentenceWord(std::string_view word) {
  Count(SentenceWordList, SentenceWordTail, SentenceWordIndex, word);
}

void ClearSentenceWordList() {
  SentenceWordIndex.Clear();
  FreeList(SentenceWordList, SentenceWordTail, CurSentenceWord);
}

}  // namespace analysis
