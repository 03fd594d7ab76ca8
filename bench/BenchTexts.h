// Generated inputs for the benchmarks: Portuguese-like texts and lexical tables.
//
// Everything here is deterministic: the same arguments give the same bytes on every run and
// machine, so timings of different builds compare. Texts and table rows are Windows-1252
// bytes, as the programs read them.
//
//   static analysis::LexicalTables tables = benchtexts::OpenGeneratedTables();
//   const std::string text = benchtexts::PortugueseText(100'000);
//   analysis::SplitSentences(text, tables.Table1, {});
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "analysis/LexicalTables.h"

namespace benchtexts {

// The k-th word form of the generated vocabulary: lower case, made of Portuguese syllables
// (some accented: á â ã é ê í ó ô õ ú ç), distinct for distinct k. The first few dozen are
// the common function words (de, a, o, que, ...), which also make up the stop-word list.
std::string VocabularyWord(size_t k);

// The number of distinct word forms that texts draw from; the generated lexicon holds the
// first 100,000 of them by default, so a few of a text's words are not in it.
inline constexpr size_t kVocabularySize = 120'000;

// A text of exactly `words` words, drawn from the vocabulary with Zipf-like frequencies:
// sentences of 4 to 24 words starting with a capital and ending in '.', '!' or '?' (mostly
// '.'), commas, parentheses, numbers such as 3.5 and the odd capitalised name inside them,
// paragraphs of 1 to 6 sentences separated by CR LF. Different seeds give different texts
// with the same statistics.
std::string PortugueseText(size_t words, uint64_t seed = 1);

// Tab-separated rows (no header) for the fixture tables: `entries` lexicon rows mapping word
// forms to canonical forms (every second form to its neighbour, as plurals map to the
// singular), the function words as stop words, and a handful of cue words.
std::string LexiconRows(size_t entries);
std::string StoplistRows();
std::string CueRows();

// "Léxico.db" (LexiconRows(lexiconEntries)), "Stoplist.db" and "Cuephrases.db" built with
// maketable in a temporary folder and opened; the folder is gone and the alias Quillet
// restored when this returns, since the tables are held in memory. Building 100,000 entries
// takes a moment: open them once per benchmark program.
analysis::LexicalTables OpenGeneratedTables(size_t lexiconEntries = 100'000);

}  // namespace benchtexts
