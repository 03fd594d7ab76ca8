// Splitting a text into sentences and counting its canonical words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/AnalysisLists.h"
#include "platform/Tables.h"

namespace analysis {

// 1-based position of the character under test; set by SplitSentences before it examines
// each character, read by IsSentenceEnd.
extern int32_t CharPos;

// Appends one frase per sentence (text, size, endsParagraph) to SentenceList and counts the
// canonical form of every word that a delimiter or terminator ends into WordList, which
// ResetAnalysis has emptied. Keeps the ids of each sentence's tokens beside it, so that the
// feature steps need not look its words up again. Notifies once per byte of the text, before
// CharPos is set. Runs in time linear in the length of the text. Raises the lexicon's errors;
// what was appended before stays in the lists, its sentences with their tokens.
void SplitSentences(const std::string& text, platform::TTable& lexicon,
                    const ProgressNotify& notify);

// Whether c, the character at position CharPos of `text`, ends a sentence: '!' and '?'
// always; '.' at the end of the text, or unless a word character or punctuation other than
// a quote follows it, or the first word character from CharPos + 2 on is 'a' to 'z'.
bool IsSentenceEnd(const std::string& text, unsigned char c);

// Punctuation dropped, NormalizeWord, then the lexicon's "Canônica" when the lexicon holds
// the result (looked up for every word, the empty one included). Raises "Invalid variant
// type conversion" for a found entry whose "Canônica" is null.
std::string CanonicalWord(std::string_view word, platform::TTable& lexicon);

}  // namespace analysis
