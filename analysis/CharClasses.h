// Character classes and lower-casing of single-byte Windows-1252 text. No locale is used.
#pragma once

#include <string>

namespace analysis {

// The 120 bytes that make up words: ASCII letters and digits, & - @ _, © ª ® ° and the
// accented letters à-ä ç è-ï ò-ö ù-ý ÿ with their capitals, Ÿ included.
bool IsWordChar(unsigned char c);
// The 20 punctuation bytes that a sentence keeps but a word loses: " $ % ' ( ) * + , / : ;
// < > [ \ ] { | }.
bool IsPunctuation(unsigned char c);
// One byte lower-cased: A-Z and the accented capitals among the word characters to small
// letters, Ÿ to ÿ; every other byte as it is.
unsigned char NormalizeChar(unsigned char c);
// NormalizeChar applied to every byte of `word`.
std::string NormalizeWord(const std::string& word);

}  // namespace analysis
