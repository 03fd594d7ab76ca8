// The records of one run and the module-level lists that hold them.
#pragma once

#include <cstdint>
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

// Sets every head, tail and cursor to none; frees nothing.
void ResetAnalysis();
// Frees the sentence, word, gist-word and keyword lists; leaves every head, tail and
// cursor of them none.
void FreeAnalysis();

// Appends a new record at the tail of its list.
void AppendSentence(frase* sentence);
void AppendWordEntry(palavraskg*& head, palavraskg*& tail, const std::string& word);

// Counts `word` into WordList: the first entry with an equal word gains 1.0, else a new
// entry with 1.0 is appended. A hash index kept beside the list finds the entry; it follows
// every CountWord and is dropped by ResetAnalysis and FreeAnalysis, so WordList must be
// filled through CountWord only (frequencies may be changed freely, words not).
void CountWord(std::string_view word);
// The first entry of WordList whose word equals `word` byte for byte, or none.
palavra* FindWord(std::string_view word);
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
