/*
 * Builds three 256-entry lookup tables at compile time from lists of inclusive byte ranges, and
 * answers each class test or lower-casing with one index into a table. MakeSet marks every byte of
 * every range. MakeLowerCase starts from the identity mapping, then overwrites the shifted
 * capitals and finally the one exception, so a later write wins. No locale is consulted, so a
 * result depends on the byte alone.
 */
#include "analysis/CharClasses.h"

#include <array>

namespace analysis {

namespace {

// Both ends are inclusive, so {0x26, 0x26} is the single byte 0x26.
struct ByteRange {
  unsigned char first;
  unsigned char last;
};

constexpr ByteRange kWordChars[] = {
    {0x26, 0x26}, {0x2D, 0x2D}, {0x30, 0x39}, {0x40, 0x40}, {0x41, 0x5A},
    {0x5F, 0x5F}, {0x61, 0x7A}, {0x9F, 0x9F}, {0xA9, 0xAA}, {0xAE, 0xAE},
    {0xB0, 0xB0}, {0xC0, 0xC4}, {0xC7, 0xCF}, {0xD2, 0xD6}, {0xD9, 0xDD},
    {0xE0, 0xE4}, {0xE7, 0xEF}, {0xF2, 0xF6}, {0xF9, 0xFD}, {0xFF, 0xFF},
};

constexpr ByteRange kPunctuation[] = {
    {0x22, 0x22}, {0x24, 0x25}, {0x27, 0x2C}, {0x2F, 0x2F},
    {0x3A, 0x3C}, {0x3E, 0x3E}, {0x5B, 0x5D}, {0x7B, 0x7D},
};

// Capitals that gain 0x20; Ÿ (0x9F) is the one capital whose small letter lies elsewhere.
constexpr ByteRange kShiftedCapitals[] = {
    {0x41, 0x5A}, {0xC0, 0xC4}, {0xC7, 0xCF}, {0xD2, 0xD6}, {0xD9, 0xDD},
};

template <size_t N>
constexpr std::array<bool, 256> MakeSet(const ByteRange (&ranges)[N]) {
  std::array<bool, 256> set{};
  // The counter is an int so that a range ending at 0xFF terminates: an unsigned char counter
  // would always satisfy c <= 0xFF and wrap to zero.
  for (const ByteRange& r : ranges)
    for (int c = r.first; c <= r.last; ++c) set[c] = true;
  return set;
}

constexpr std::array<unsigned char, 256> MakeLowerCase() {
  std::array<unsigned char, 256> lower{};
  for (int c = 0; c < 256; ++c) lower[c] = static_cast<unsigned char>(c);
  for (const ByteRange& r : kShiftedCapitals)
    for (int c = r.first; c <= r.last; ++c) lower[c] = static_cast<unsigned char>(c + 0x20);
  // Written after the range loop so that no shifted range can overwrite it, whatever ranges are
  // added to the list.
  lower[0x9F] = 0xFF;
  return lower;
}

constexpr std::array<bool, 256> kIsWordChar = MakeSet(kWordChars);
constexpr std::array<bool, 256> kIsPunctuation = MakeSet(kPunctuation);
constexpr std::array<unsigned char, 256> kLowerCase = MakeLowerCase();

}  // namespace

bool IsWordChar(unsigned char c) {
  return kIsWordChar[c];
}

bool IsPunctuation(unsigned char c) {
  return kIsPunctuation[c];
}

unsigned char NormalizeChar(unsigned char c) {
  return kLowerCase[c];
}

std::string NormalizeWord(const std::string& word) {
  // Lower-casing is byte for byte, so the result has exactly the input's length; for example
  // "AB-1" becomes "ab-1".
  std::string result(word.size(), '\0');
  for (size_t i = 0; i < word.size(); ++i)
    result[i] = static_cast<char>(kLowerCase[static_cast<unsigned char>(word[i])]);
  return result;
}

}  // namespace analysis
