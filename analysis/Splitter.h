// Splitting a text into sentences and counting its canonical words.
#pragma once

#include <cstdint>
#include <string>

#include "analysis/AnalysisLists.h"
#include "platform/Tables.h"

namespace analysis {

extern int32_t CharPos;  // 1-based position of the character under test

// Appends one frase per sentence to SentenceList and counts every word a delimiter or
// terminator ends into WordList. Notifies once per byte of the text.
void SplitSentences(const std::string& text, platform::TTable& lexicon,
                    const ProgressNotify& notify);

// Whether c, the character at CharPos of `text`, ends a sentence.
bool IsSentenceEnd(const std::string& text, unsigned char c);

// Punctuation dropped, NormalizeWord, then the lexicon's "Canônica" when it holds the word.
std::string CanonicalWord(const std::string& word, platform::TTable& lexicon);

}  // namespace analysis
