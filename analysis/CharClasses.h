// Character classes and lower-casing of single-byte Windows-1252 text.
#pragma once

#include <string>

namespace analysis {

bool IsWordChar(unsigned char c);
bool IsPunctuation(unsigned char c);
// A-Z and the accented capitals among the word characters to small letters, Ÿ to ÿ.
std::string NormalizeWord(const std::string& word);

}  // namespace analysis
