/*
 * Tests both conversions between single-byte code page text and UTF-8: listed pairs checked both
 * ways, a round trip of all 256 byte values, and question marks for UTF-8 that the code page
 * cannot hold or that is malformed.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Cp1252ToUtf8;
using platform::Utf8ToCp1252;

TEST(Cp1252Test, KnownCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"abc", "abc"},
      {"Can\xF4nica", "Canônica"},
      {"\x80", "€"},
      {"\x8A\x9A\x9F", "ŠšŸ"},
      {"\x93\x94\x96\x97", "“”–—"},
      {"\xA0\xFF", "\u00A0ÿ"},
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},  // undefined in the code page
  };
  // Each pair is checked in both directions, so every listed mapping must be one-to-one.
  for (const auto& [bytes, utf8] : cases) {
    EXPECT_EQ(Cp1252ToUtf8(bytes), utf8);
    EXPECT_EQ(Utf8ToCp1252(utf8), bytes);
  }
}

TEST(Cp1252Test, EveryByteRoundTrips) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  // The five bytes the code page leaves undefined must survive as their own C1 code points for
  // this to hold.
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252Test, UnmappableAndMalformedBecomeQuestionMarks) {
  const std::pair<std::string, std::string> cases[] = {
      {"ação 日本", "a\xE7\xE3o ??"},
      {"\u0080", "?"},  // a C1 code the code page puts elsewhere
      {"😀", "?"},
      {"\xC3", "?"},          // truncated
      {"\xC3(", "?("},        // bad continuation
      {"\xC0\xAF", "??"},     // overlong
      {"\xED\xA0\x80", "?"},  // surrogate
      {"\xF5\x80\x80\x80", "????"},
      {"\xFF", "?"},
      {"\x80x", "?x"},
  };
  // A bad sequence may become several question marks: the overlong pair gives two, and the four
  // bytes after an out-of-range lead give four.
  for (const auto& [utf8, bytes] : cases) EXPECT_EQ(Utf8ToCp1252(utf8), bytes) << utf8;
}

}  // namespace
