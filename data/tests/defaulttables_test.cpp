// The shipped tables: the lexicon maps inflected forms to canonical forms, and every word
// of the three tables is written as the splitter and the lexicon leave words.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/CharClasses.h"
#include "data/tests/DefaultTables.h"

namespace {

using datatest::W;

// Every byte a word character and nothing left for NormalizeWord to lower.
bool IsLookupWord(const std::string& word) {
  // The byte loop alone passes an empty string, so emptiness is rejected in the return.
  for (unsigned char c : word)
    if (!analysis::IsWordChar(c)) return false;
  return !word.empty() && analysis::NormalizeWord(word) == word;
}

// Walks the table from its first row until Eof, so the table's current row is left past the last
// record.
std::vector<std::string> Column(platform::TTable& table, const char* field) {
  std::vector<std::string> values;
  for (table.First(); !table.Eof(); table.Next())
    values.push_back(table.FieldByName(field).AsString());
  return values;
}

// Each test gets a fresh DefaultTables. It is declared before the three references, so the tables
// are already open when the references bind to them.
class DefaultTablesTest : public ::testing::Test {
 protected:
  datatest::DefaultTables defaults;
  platform::TTable& lexicon = defaults.tables.Table1;
  platform::TTable& stoplist = defaults.tables.Table2;
  platform::TTable& cues = defaults.tables.Table3;
};

// The forms are written here in UTF-8 and converted by W to the Windows-1252 bytes the tables
// hold.
TEST_F(DefaultTablesTest, LexiconMapsInflectedFormsToTheirCanonicalForm) {
  const struct {
    const char* form;
    const char* canonical;
  } cases[] = {
      {"casas", "casa"},
      {"animais", "animal"},
      {"cidadãos", "cidadão"},
      {"bons", "bom"},
      {"estados", "estado"},
      {"resumos", "resumo"},
      {"conclusões", "conclusão"},
      {"foi", "ser"},
      {"fomos", "ser"},
      {"temos", "ter"},
      {"há", "haver"},
      {"pode", "poder"},
      {"concluiu", "concluir"},
      {"propôs", "propor"},
      {"destacou", "destacar"},
      {"fazendo", "fazer"},
      {"vou", "ir"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    // FindKey moves the lexicon to the matching row, so the canonical field is read from that row.
    // ASSERT stops the test on a miss rather than reading whatever row was current.
    ASSERT_TRUE(lexicon.FindKey(W(c.form)));
    EXPECT_EQ(lexicon.FieldByName(analysis::kCanonicalField).AsString(), W(c.canonical));
  }
}

// These words have no lexicon row, so the lexicon does not rewrite them.
TEST_F(DefaultTablesTest, LemmasAndFunctionWordsStandForThemselves) {
  for (const char* word : {"casa", "estado", "ser", "poder", "para", "como", "pelo", "mais"}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(lexicon.FindKey(W(word)));
  }
}

TEST_F(DefaultTablesTest, LexiconWordsAreLowerCasedWordsAndCanonicalFormsAreFinal) {
  // A second view of the file for lookups, since a find moves the scan's current row.
  platform::TTable lookup;
  lookup.DatabaseName = analysis::kDatabaseAlias;
  lookup.TableName = analysis::kLexiconTable;
  lookup.Open();
  // The lower bound keeps an empty or truncated table from passing the loop with nothing checked.
  ASSERT_GT(lexicon.RecordCount(), 100000);
  int rows = 0;
  for (lexicon.First(); !lexicon.Eof(); lexicon.Next(), ++rows) {
    const std::string form = lexicon.FieldByName("Palavra").AsString();
    const std::string canonical = lexicon.FieldByName(analysis::kCanonicalField).AsString();
    ASSERT_TRUE(IsLookupWord(form)) << form;
    ASSERT_TRUE(IsLookupWord(canonical)) << form;
    ASSERT_NE(form, canonical);
    // Because no canonical form is itself a key, one lookup always reaches a final form; a chain
    // such as A to B to C fails here.
    ASSERT_FALSE(lookup.FindKey(canonical))
        << form << " maps to " << canonical << ", which maps on";
  }
  // Confirms that the scan visited every record despite the lookups made through the second view.
  EXPECT_EQ(rows, lexicon.RecordCount());
}

TEST_F(DefaultTablesTest, StopWordsAreCanonicalFormsOfFunctionWords) {
  for (const char* word : {"de", "o", "a", "que", "em", "para", "ser", "estar", "ter", "haver", "é",
                           "não", "pelo", "ele", "esse"}) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(stoplist.FindKey(W(word)));
  }
  for (const char* word : {"casa", "sistema", "conclusão"}) EXPECT_FALSE(stoplist.FindKey(W(word)));
  for (const std::string& word : Column(stoplist, "Palavra")) {
    EXPECT_TRUE(IsLookupWord(word)) << word;
    // A stop word that were a lexicon key would be rewritten into another word before it could
    // match.
    EXPECT_FALSE(lexicon.FindKey(word)) << word << " is no canonical form";
  }
}

TEST_F(DefaultTablesTest, CueWordsAreCanonicalFormsThatNoStopWordHides) {
  // The column is collected once, so the presence checks below search a vector instead of scanning
  // the cue table again.
  const std::vector<std::string> words = Column(cues, analysis::kCueWordField);
  for (const char* word : {"conclusão", "concluir", "portanto", "finalmente", "resumo", "objetivo",
                           "importante", "principal", "destacar", "resultado", "propor"}) {
    SCOPED_TRACE(word);
    EXPECT_NE(std::find(words.begin(), words.end(), W(word)), words.end());
  }
  for (const std::string& word : words) {
    EXPECT_TRUE(IsLookupWord(word)) << word;
    EXPECT_FALSE(lexicon.FindKey(word)) << word << " is no canonical form";
    // A cue word that is also a stop word would be hidden by the stop list.
    EXPECT_FALSE(stoplist.FindKey(word)) << word << " is a stop word";
  }
}

}  // namespace
