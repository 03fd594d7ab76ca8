/*
 * Opens the lexicon, stop-word and cue-word tables in that order under one alias; an error raised
 * by one open leaves the later tables unopened.
 */
#include "analysis/LexicalTables.h"

#include <utility>

namespace analysis {

void LexicalTables::Open() {
  const std::pair<platform::TTable*, const char*> tables[] = {
      {&Table1, kLexiconTable}, {&Table2, kStoplistTable}, {&Table3, kCuePhrasesTable}};
  for (const auto& [table, name] : tables) {
    table->DatabaseName = kDatabaseAlias;
    table->TableName = name;
    table->Open();
  }
}

}  // namespace analysis
