// The records of one run and the module-level lists that hold them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/ProgressNotify.h"

namespace analysis {

// One sentence, in text order.
struct frase {
  std::string text;               // words as written, joined by '#', terminator dropped
  int32_t size = 0;               // number of words
  std::string textLocation;       // "begin", "middle" or "end"
  std::string paragraphLocation;  // "begin", "middle" or "end"
  uint8_t hasKeyword = 0;
  uint8_t hasGistWord = 0;
  double weight = 0.0;
  double tfIsf = 0.0;
  uint8_t hasCuePhrase = 0;
  uint8_t endsParagraph = 0;
  double mapClass = 0.0;  // written by the summarizer only
  uint8_t selected = 0;   // written by the summarizer only
  frase* next = nullptr;
};

// One canonical word with a number.
struct palavra {
  std::string word;
  double frequency = 0.0;
  palavra* next = nullptr;
};

// One entry of a plain word list.
struct palavraskg {
  std::string word;
  palavraskg* next = nullptr;
};

// The seventeen list variables of a run.
extern frase* SentenceList;
extern frase* SentenceTail;
extern frase* CurSentence;
extern frase* MarkSentence;
extern palavra* WordList;
extern palavra* WordTail;
extern palavra* CurWord;
extern palavra* MarkWord;
extern palavra* SentenceWordList;
extern palavra* SentenceWordTail;
extern palavra* CurSentenceWord;
extern palavraskg* GistWordList;
extern palavraskg* GistWordTail;
extern palavraskg* CurGistWord;
extern palavraskg* KeywordList;
extern palavraskg* KeywordTail;
extern palavraskg* CurKeyword;

// Sets every head, tail and cursor to none and drops the word ids and kept tokens; frees no
// record.
void ResetAnalysis();
// Frees the sentence, word, gist-word and keyword lists, the word ids and the kept tokens;
// leaves every head, tail and cursor of these lists none.
void FreeAnalysis();

// Appends a new record at the tail of its list.
void AppendSentence(frase* sentence);
void AppendWordEntry(palavraskg*& head, palavraskg*& tail, const std::string& word);

// Every distinct canonical word of a run has a small id, given in the order in which the
// run meets the words: the words of WordList, and any other word a step asks an id for.
using WordId = uint32_t;

// Counts `word` into WordList: the first entry with an equal word gains 1.0, else a new
// entry with 1.0 is appended. Gives the word's id. A hash index kept beside the list finds
// the entry; it follows every CountWord and is dropped by ResetAnalysis and FreeAnalysis, so
// WordList must be filled through CountWord only (frequencies may be changed freely, words
// not).
WordId CountWord(std::string_view word);
// The first entry of WordList whose word equals `word` byte for byte, or none.
palavra* FindWord(std::string_view word);
// The id of `word`, a new one when the run has none for it yet; the word is not counted.
WordId WordIdOf(std::string_view word);
// The number of ids given so far in the run: every id is below it.
WordId WordIdCount();
// The word of an id, and its WordList entry (none for a word that was never counted).
const std::string& WordOfId(WordId id);
palavra* EntryOfId(WordId id);

// The ids of the tokens of each sentence that SplitSentences appended, kept for the run and
// dropped with the sentences. KeepSentenceTokens follows AppendSentence.
void KeepSentenceTokens(const frase* sentence, std::span<const WordId> ids);
// The kept ids of `sentence`, searched for from `cursor` on among the sentences in list
// order; the cursor moves past it. None for a sentence appended otherwise.
std::optional<std::span<const WordId>> KeptSentenceTokens(const frase* sentence, size_t& cursor);

// Counts `word` into the per-sentence term list, as CountWord does for WordList.
void CountSentenceWord(std::string_view word);
// Disposes of every entry of the per-sentence term list; its head, tail and cursor end none.
void ClearSentenceWordList();

// The life cycle of one run: ResetAnalysis when it starts, and when it leaves its scope,
// also through an exception, the per-sentence term list and then FreeAnalysis.
class AnalysisRun {
 public:
  AnalysisRun() { ResetAnalysis(); }
  ~AnalysisRun() {
    ClearSentenceWordList();
    FreeAnalysis();
  }
  AnalysisRun(const AnalysisRun&) = delete;
  AnalysisRun& operator=(const AnalysisRun&) = delete;
};

}  // namespace analysis
