// The three lexical tables of the alias Quillet, as the windows hold them.
#pragma once

#include "platform/Tables.h"

namespace analysis {

inline constexpr const char* kDatabaseAlias = "Quillet";
inline constexpr const char* kLexiconTable = "Léxico.db";
inline constexpr const char* kStoplistTable = "Stoplist.db";
inline constexpr const char* kCuePhrasesTable = "Cuephrases.db";
inline constexpr const char* kCanonicalField = "Canônica";
inline constexpr const char* kCueWordField = "Palavra";

// Table1, Table2 and Table3 of a window, opened together.
struct LexicalTables {
  platform::TTable Table1;  // lexicon
  platform::TTable Table2;  // stop words
  platform::TTable Table3;  // cue words
  // Opens the three tables of the alias; raises the table layer's error.
  void Open();
};

}  // namespace analysis
