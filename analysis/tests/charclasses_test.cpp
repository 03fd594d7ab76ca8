/*
 * Checks CharClasses against all 256 byte values: the set of word characters, the set of
 * punctuation, bytes in neither set, and how NormalizeChar and NormalizeWord map each byte.
 * Expected sets are written as inclusive ranges or plain lists and compared byte by byte. A byte
 * that is wrongly added or dropped fails with its value printed in hex.
 */
#include "analysis/CharClasses.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

namespace analysis {
namespace {

// Byte sets written out as inclusive ranges, the way the character tables are documented.
std::set<int> Bytes(std::initializer_list<std::pair<int, int>> ranges) {
  // Expands each inclusive pair into its members. A pair with equal ends adds one byte, so {0x26,
  // 0x26} yields only 0x26.
  std::set<int> bytes;
  for (auto [first, last] : ranges)
    for (int b = first; b <= last; ++b) bytes.insert(b);
  return bytes;
}

const std::set<int> kWordChars =
    Bytes({{0x26, 0x26}, {0x2D, 0x2D}, {0x30, 0x39}, {0x40, 0x40}, {0x41, 0x5A},
           {0x5F, 0x5F}, {0x61, 0x7A}, {0x9F, 0x9F}, {0xA9, 0xAA}, {0xAE, 0xAE},
           {0xB0, 0xB0}, {0xC0, 0xC4}, {0xC7, 0xCF}, {0xD2, 0xD6}, {0xD9, 0xDD},
           {0xE0, 0xE4}, {0xE7, 0xEF}, {0xF2, 0xF6}, {0xF9, 0xFD}, {0xFF, 0xFF}});

const std::set<int> kPunctuation = {'"', '$', '%', '\'', '(', ')',  '*', '+', ',', '/',
                                    ':', ';', '<', '>',  '[', '\\', ']', '{', '|', '}'};

TEST(CharClassesTest, WordCharsAreExactlyTheDocumentedBytes) {
  // The twenty ranges add up to 120 bytes, so a mistyped bound fails here before the byte-by-byte
  // loop runs.
  ASSERT_EQ(kWordChars.size(), 120u);
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(IsWordChar(static_cast<unsigned char>(b)), kWordChars.count(b) == 1)
        << "byte 0x" << std::hex << b;
}

TEST(CharClassesTest, PunctuationIsExactlyTheDocumentedBytes) {
  ASSERT_EQ(kPunctuation.size(), 20u);
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(IsPunctuation(static_cast<unsigned char>(b)), kPunctuation.count(b) == 1)
        << "byte 0x" << std::hex << b;
}

TEST(CharClassesTest, EdgeBytes) {
  for (unsigned char c : std::initializer_list<int>{0xAA /*ª*/, 0xA9 /*©*/, 0xAE /*®*/, 0xB0 /*°*/,
                                                    '&', '@', '-', '_', 0x9F /*Ÿ*/})
    EXPECT_TRUE(IsWordChar(c)) << "byte 0x" << std::hex << int(c);
  // Letters of Windows-1252 outside the word characters, and the bytes that end words.
  for (unsigned char c : std::initializer_list<int>{
           0x83, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0xB5, 0xBA, 0xC5, 0xC6, 0xD0, 0xD1,
           0xD8, 0xDE, 0xDF, 0xE5, 0xE6, 0xF0, 0xF1, 0xF8, 0xFE, '.',  '!',  '?',  '#',
           '=',  ' ',  '\t', '\r', '\n', 0x85, 0x91, 0x94, 0x96, 0x97, 0xA0, 0xAB, 0xBB}) {
    // A byte in neither class never joins a word in the splitter. It is a delimiter, or for '.',
    // '!' and '?' a dot or a terminator.
    EXPECT_FALSE(IsWordChar(c)) << "byte 0x" << std::hex << int(c);
    EXPECT_FALSE(IsPunctuation(c)) << "byte 0x" << std::hex << int(c);
  }
  // These four join words but are not punctuation, so CanonicalWord keeps them in its key.
  for (unsigned char c : {'-', '_', '&', '@'}) EXPECT_FALSE(IsPunctuation(c));
}

TEST(CharClassesTest, NormalizeCharLowersExactlyTheWordCapitals) {
  const std::set<int> shifted =
      Bytes({{0x41, 0x5A}, {0xC0, 0xC4}, {0xC7, 0xCF}, {0xD2, 0xD6}, {0xD9, 0xDD}});
  for (int b = 0; b < 256; ++b) {
    // Every byte maps to itself except the listed capitals, which gain 0x20 (0x41 becomes 0x61),
    // and 0x9F, which maps to 0xFF rather than gaining 0x20.
    int expected = b;
    if (shifted.count(b)) expected = b + 0x20;
    if (b == 0x9F) expected = 0xFF;
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(NormalizeChar(static_cast<unsigned char>(b)), expected) << "byte 0x" << std::hex << b;
    // NormalizeWord on a one-byte string must agree with NormalizeChar for that byte.
    EXPECT_EQ(NormalizeWord(one), std::string(1, static_cast<char>(expected)))
        << "byte 0x" << std::hex << b;
  }
}

TEST(CharClassesTest, NormalizeWordExamples) {
  const struct {
    std::string from, to;
  } cases[] = {
      {"\xC1RVORE", "\xE1rvore"},  // ÁRVORE
      {"\xC7\xC3O", "\xE7\xE3o"},  // ÇÃO
      {"\x9F"
       "ES",
       "\xFF"
       "es"},                                                    // ŸES
      {"\xD1\xC5\xD8", "\xD1\xC5\xD8"},                          // Ñ Å Ø stay capital
      {"\x8A\x8C\x8E\xC6\xD0\xDE", "\x8A\x8C\x8E\xC6\xD0\xDE"},  // Š Œ Ž Æ Ð Þ too
      {"3.5", "3.5"},
      {"e.g.", "e.g."},
      {"a-b", "a-b"},
      {"(Casa),", "(casa),"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::string argument = c.from;
    EXPECT_EQ(NormalizeWord(argument), c.to);
    // Comparing the argument after the call shows that NormalizeWord leaves its input unchanged.
    EXPECT_EQ(argument, c.from);
  }
}

}  // namespace
}  // namespace analysis
