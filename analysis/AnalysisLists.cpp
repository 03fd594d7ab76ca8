#include "analysis/AnalysisLists.h"

#include <deque>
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

// Each word of a palavra list to its id and entry, and each id to its word and entry. A list
// holds every word once, so the entry found is the first match of a linear search. Open
// addressing with linear probing over slots that keep the word's hash and its entry beside
// its id: a probe touches one contiguous array, and a word is read only when the hashes agree.
class WordIndex {
 public:
  struct Slot {
    uint32_t hash = 0;
    WordId id = 0;
    const std::string* word = nullptr;  // none for a free slot
    palavra* entry = nullptr;           // none for a word that no entry holds
  };

  static uint32_t Hash(std::string_view word) {
    return static_cast<uint32_t>(std::hash<std::string_view>{}(word));
  }

  // The slot of `word`, or none; good until the next Add.
  Slot* Find(std::string_view word, uint32_t hash) {
    for (size_t i = hash & Mask(); slots_[i].word; i = (i + 1) & Mask())
      if (slots_[i].hash == hash && *slots_[i].word == word) return &slots_[i];
    return nullptr;
  }

  // A new id for the word of `entry`, which must not be in the index yet.
  WordId Add(palavra* entry, uint32_t hash) { return Add(&entry->word, entry, hash); }
  // A new id for a word that no entry holds; the index keeps the word itself.
  WordId AddUncounted(std::string_view word, uint32_t hash) {
    return Add(&uncounted_.emplace_back(word), nullptr, hash);
  }
  // The entry of a word that had none when its id was given.
  void SetEntry(Slot& slot, palavra* entry) {
    slot.entry = entry;
    entries_[slot.id] = entry;
  }

  WordId Size() const { return static_cast<WordId>(words_.size()); }
  const std::string& Word(WordId id) const { return *words_[id]; }
  palavra* Entry(WordId id) const { return entries_[id]; }

  // Back to a small table that keeps its memory, so that clearing after each of many short
  // lists stays cheap. Assigning a new index frees it all.
  void Clear() {
    if (words_.empty()) return;
    slots_.assign(kInitialSlots, Slot{});
    words_.clear();
    entries_.clear();
    uncounted_.clear();
  }

 private:
  static constexpr size_t kInitialSlots = 16;  // a power of two, as every size is

  size_t Mask() const { return slots_.size() - 1; }

  WordId Add(const std::string* word, palavra* entry, uint32_t hash) {
    if (2 * (words_.size() + 1) > slots_.size()) Rehash(2 * slots_.size());
    const auto id = static_cast<WordId>(words_.size());
    words_.push_back(word);
    entries_.push_back(entry);
    Place({hash, id, word, entry});
    return id;
  }

  void Place(Slot slot) {
    size_t i = slot.hash & Mask();
    while (slots_[i].word) i = (i + 1) & Mask();
    slots_[i] = slot;
  }

  void Rehash(size_t slots) {
    std::vector<Slot> old(slots, Slot{});
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.word) Place(slot);
  }

  std::vector<Slot> slots_ = std::vector<Slot>(kInitialSlots);
  std::vector<const std::string*> words_;  // by id
  std::vector<palavra*> entries_;          // by id
  std::deque<std::string> uncounted_;      // the words of ids without an entry
};

WordIndex WordListIndex;
WordIndex SentenceWordIndex;

// The kept token ids of the split's sentences, sentence after sentence.
struct KeptSentence {
  const frase* sentence;
  size_t end;  // where its ids end in KeptIds
};
std::vector<WordId> KeptIds;
std::vector<KeptSentence> KeptSentences;

// The run's word ids and kept tokens, with their memory.
void DropWordIdsAndTokens() {
  KeptIds = {};
  KeptSentences = {};
  WordListIndex = WordIndex();
}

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

WordId Count(palavra*& head, palavra*& tail, WordIndex& index, std::string_view word) {
  const uint32_t hash = WordIndex::Hash(word);
  WordIndex::Slot* slot = index.Find(word, hash);
  if (slot && slot->entry) {
    slot->entry->frequency += 1.0;
    return slot->id;
  }
  auto entry = std::make_unique<palavra>();
  entry->word = word;
  entry->frequency = 1.0;
  WordId id;
  if (slot) {
    id = slot->id;
    index.SetEntry(*slot, entry.get());
  } else {
    id = index.Add(entry.get(), hash);
  }
  Append(head, tail, entry.release());
  return id;
}

}  // namespace

void ResetAnalysis() {
  SentenceList = SentenceTail = CurSentence = MarkSentence = nullptr;
  WordList = WordTail = CurWord = MarkWord = nullptr;
  SentenceWordList = SentenceWordTail = CurSentenceWord = nullptr;
  GistWordList = GistWordTail = CurGistWord = nullptr;
  KeywordList = KeywordTail = CurKeyword = nullptr;
  DropWordIdsAndTokens();
  SentenceWordIndex.Clear();
}

void FreeAnalysis() {
  DropWordIdsAndTokens();
  FreeList(SentenceList, SentenceTail, CurSentence);
  MarkSentence = nullptr;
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

WordId CountWord(std::string_view word) {
  return Count(WordList, WordTail, WordListIndex, word);
}

palavra* FindWord(std::string_view word) {
  const WordIndex::Slot* slot = WordListIndex.Find(word, WordIndex::Hash(word));
  return slot ? slot->entry : nullptr;
}

WordId WordIdOf(std::string_view word) {
  const uint32_t hash = WordIndex::Hash(word);
  const WordIndex::Slot* slot = WordListIndex.Find(word, hash);
  return slot ? slot->id : WordListIndex.AddUncounted(word, hash);
}

WordId WordIdCount() {
  return WordListIndex.Size();
}

const std::string& WordOfId(WordId id) {
  return WordListIndex.Word(id);
}

palavra* EntryOfId(WordId id) {
  return WordListIndex.Entry(id);
}

void KeepSentenceTokens(const frase* sentence, std::span<const WordId> ids) {
  KeptIds.insert(KeptIds.end(), ids.begin(), ids.end());
  KeptSentences.push_back({sentence, KeptIds.size()});
}

std::optional<std::span<const WordId>> KeptSentenceTokens(const frase* sentence, size_t& cursor) {
  for (size_t k = cursor; k < KeptSentences.size(); ++k) {
    if (KeptSentences[k].sentence != sentence) continue;
    const size_t begin = k == 0 ? 0 : KeptSentences[k - 1].end;
    cursor = k + 1;
    return std::span<const WordId>(KeptIds.data() + begin, KeptSentences[k].end - begin);
  }
  return std::nullopt;
}

void CountSentenceWord(std::string_view word) {
  Count(SentenceWordList, SentenceWordTail, SentenceWordIndex, word);
}

void ClearSentenceWordList() {
  SentenceWordIndex.Clear();
  FreeList(SentenceWordList, SentenceWordTail, CurSentenceWord);
}

}  // namespace analysis
