/*
 * Tests the splitter, which turns a text into two global linked lists. SentenceList holds
 * sentences whose words are joined with '#', and WordList holds canonical words with their counts.
 * Two on-disk lexicon tables, one empty and one mapping ran and dogs, are opened once for the
 * suite. The global analysis state is reset before each test and freed after it. CheckCases drives
 * the case tables and copies both lists into value structs for comparison. Further tests cover the
 * per-byte notification, how IsSentenceEnd reads CharPos, reruns, CanonicalWord, null canonical
 * forms and linear running time.
 */
#include "analysis/Splitter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "analysis/LexicalTables.h"
#include "platform/Errors.h"
#include "platform/tests/TestFixtures.h"

namespace analysis {
namespace {

// Copies the frase fields a test checks. In the cases, size is the number of words in the sentence
// ("The#end#" has 2). The defaulted == and the PrintTo overloads let gtest compare and print the
// vectors readably.
struct Sentence {
  std::string text;
  int32_t size;
  int endsParagraph;
  bool operator==(const Sentence&) const = default;
};

struct Word {
  std::string word;
  double frequency;
  bool operator==(const Word&) const = default;
};

void PrintTo(const Sentence& s, std::ostream* os) {
  *os << '"' << s.text << "\", " << s.size << ", " << s.endsParagraph;
}
void PrintTo(const Word& w, std::ostream* os) {
  *os << '"' << w.word << "\" " << w.frequency;
}

// Walks SentenceList from its head through next and copies each sentence into a value.
std::vector<Sentence> Sentences() {
  std::vector<Sentence> result;
  for (const frase* s = SentenceList; s; s = s->next)
    result.push_back({s->text, s->size, s->endsParagraph});
  return result;
}

// Walks WordList in list order, which is the order of each word's first appearance in the cases.
std::vector<Word> Words() {
  std::vector<Word> result;
  for (const palavra* p = WordList; p; p = p->next) result.push_back({p->word, p->frequency});
  return result;
}

// A lexicon table built on disk from its rows (word form, tab, canonical form).
struct Lexicon {
  // The fixture member is declared before the table, so the rows are written before Open runs. In
  // reverse order, the table is destroyed before the fixture.
  explicit Lexicon(const std::string& rows) : fixture(rows, "", "") {
    table.DatabaseName = kDatabaseAlias;
    table.TableName = kLexiconTable;
    table.Open();
  }
  fixtures::LexicalFixture fixture;
  platform::TTable table;
};

class SplitterTest : public ::testing::Test {
 protected:
  // Built once per suite because each lexicon writes and opens a table on disk. TearDownTestSuite
  // releases them when the suite ends.
  static void SetUpTestSuite() {
    empty_ = std::make_unique<Lexicon>("");
    mapping_ = std::make_unique<Lexicon>("ran\trun\ndogs\tdog\n");
  }
  static void TearDownTestSuite() {
    empty_.reset();
    mapping_.reset();
  }
  // Every test starts from a reset state and frees the lists afterwards. A failing test therefore
  // leaves nothing behind for the next.
  void SetUp() override { ResetAnalysis(); }
  void TearDown() override { FreeAnalysis(); }

  static std::unique_ptr<Lexicon> empty_;
  static std::unique_ptr<Lexicon> mapping_;
};

std::unique_ptr<Lexicon> SplitterTest::empty_;
std::unique_ptr<Lexicon> SplitterTest::mapping_;

struct SplitCase {
  std::string text;
  std::vector<Sentence> sentences;
  std::vector<Word> words;
  // False selects the empty lexicon, so words are only lower-cased and stripped.
  bool mappingLexicon = false;  // ran -> run, dogs -> dog
};

// The documented worked examples; the lexicon holds none of the words unless marked.
const SplitCase kWorkedExamples[] = {
    {"The cat sat. The dog ran!",
     {{"The#cat#sat", 3, 0}, {"The#dog#ran", 3, 0}},
     {{"the", 2}, {"cat", 1}, {"sat", 1}, {"dog", 1}, {"ran", 1}}},
    {"It costs 3.5 dollars. Really?\r\nYes.",
     {{"It#costs#3.5#dollars", 4, 0}, {"Really", 1, 1}, {"Yes", 1, 0}},
     {{"it", 1}, {"costs", 1}, {"3.5", 1}, {"dollars", 1}, {"really", 1}, {"yes", 1}}},
    {"See e.g. this case.",
     {{"See#e.g.#this#case", 4, 0}},
     {{"see", 1}, {"e.g.", 1}, {"this", 1}, {"case", 1}}},
    {"Dr. Smith arrived. he left",
     {{"Dr", 1, 0}},
     {{"dr", 1}, {"smith", 1}, {"arrived.", 1}, {"he", 1}}},
    {"Wait... Then go.",
     {{"Wait", 1, 0}, {"", 0, 0}, {"", 0, 0}, {"Then#go", 2, 0}},
     {{"wait", 1}, {"then", 1}, {"go", 1}}},
    {"wait... then go.", {{"wait...#then#go", 3, 0}}, {{"wait...", 1}, {"then", 1}, {"go", 1}}},
    {"Hi!! Bye.", {{"Hi", 1, 0}, {"", 0, 0}, {"Bye", 1, 0}}, {{"hi", 1}, {"bye", 1}}},
    {"The end .\r\n\r\nNext one.",
     {{"The#end#", 2, 1}, {"Next#one", 2, 0}},
     {{"the", 1}, {"end", 1}, {"next", 1}, {"one", 1}}},
    {"He said 'yes.' Then left.",
     {{"He#said#'yes", 3, 0}, {"'#Then#left", 3, 0}},
     {{"he", 1}, {"said", 1}, {"yes", 1}, {"", 1}, {"then", 1}, {"left", 1}}},
    {"A ( test ).", {{"A#(#test#)", 4, 0}}, {{"a", 1}, {"", 2}, {"test", 1}}},
    {"One.\r\nTwo.  \r\nThree.\t\r\nFour.\n\rFive.",
     {{"One", 1, 1}, {"Two", 1, 1}, {"Three", 1, 0}, {"Four", 1, 1}, {"Five", 1, 0}},
     {{"one", 1}, {"two", 1}, {"three", 1}, {"four", 1}, {"five", 1}}},
    {"(like this.)\r\nNext. More",
     {{"(like#this.)#Next", 3, 0}},
     {{"like", 1}, {"this.", 1}, {"next", 1}}},
    {"A #tag here.", {{"A#tag#here", 3, 0}}, {{"a", 1}, {"tag", 1}, {"here", 1}}},
    {"Espa\xF1"
     "a is big.",
     {{"Espa#a#is#big", 4, 0}},
     {{"espa", 1}, {"a", 1}, {"is", 1}, {"big", 1}}},
    {"The dog ran. Dogs run (fast).",
     {{"The#dog#ran", 3, 0}, {"Dogs#run#(fast)", 3, 0}},
     {{"the", 1}, {"dog", 2}, {"run", 2}, {"fast", 1}},
     true},
    {"No terminator at all", {}, {{"no", 1}, {"terminator", 1}, {"at", 1}}},
    {"", {}, {}},
};

// Further cases around sentence ends, paragraph ends and canonical forms.
const SplitCase kEdgeCases[] = {
    // A dot before a word character or punctuation other than a quote goes on.
    {"It is 3.5 a.b etc., end.) Go",
     {},
     {{"it", 1}, {"is", 1}, {"3.5", 1}, {"a.b", 1}, {"etc.", 1}, {"end.", 1}}},
    // A dot before a quote is decided from the character after the quote.
    {"Yes.\" he said. no.\" He went.",
     {{"Yes.\"#he#said.#no", 4, 0}, {"\"#He#went", 3, 0}},
     {{"yes.", 1}, {"he", 2}, {"said.", 1}, {"no", 1}, {"", 1}, {"went", 1}}},
    // An accented small letter ends the sentence; a small ASCII letter does not, across lines.
    {"Fim. \xE9 assim.\r\nnada mais!",
     {{"Fim", 1, 0}, {"\xE9#assim.#nada#mais", 4, 0}},
     {{"fim", 1}, {"\xE9", 1}, {"assim.", 1}, {"nada", 1}, {"mais", 1}}},
    // '!' and '?' end a sentence whatever follows them.
    {"Oi!x Ok?y", {{"Oi", 1, 0}, {"x#Ok", 2, 0}}, {{"oi", 1}, {"x", 1}, {"ok", 1}}},
    // Lone CR, lone LF and spaces before the end give no paragraph end.
    {"A.\rB.\nC.  ", {{"A", 1, 0}, {"B", 1, 0}, {"C", 1, 0}}, {{"a", 1}, {"b", 1}, {"c", 1}}},
    // A terminator at the start, and a text of terminators only.
    {"!!!", {{"", 0, 0}, {"", 0, 0}, {"", 0, 0}}, {}},
    // Capitals and punctuation around one word make one entry; the text keeps them.
    {"Casa casa (casa) casa, CASA.", {{"Casa#casa#(casa)#casa,#CASA", 5, 0}}, {{"casa", 5}}},
    // Different forms with one canonical form share an entry.
    {"Dogs dogs DOGS ran.", {{"Dogs#dogs#DOGS#ran", 4, 0}}, {{"dog", 3}, {"run", 1}}, true},
    // A '#' of the text and runs of delimiters never reach the sentence text.
    {"# a ## b\t=\x96 c #.", {{"a#b#c#", 3, 0}}, {{"a", 1}, {"b", 1}, {"c", 1}}},
};

// Runs each case on a freshly reset state and frees it again, so the lists never collect sentences
// from earlier cases. SCOPED_TRACE adds the case's text to every failure message.
void CheckCases(const SplitCase* begin, const SplitCase* end, platform::TTable& empty,
                platform::TTable& mapping) {
  for (const SplitCase* c = begin; c != end; ++c) {
    SCOPED_TRACE("text: \"" + c->text + "\"");
    ResetAnalysis();
    // An empty notification is passed, so the results match a plain split.
    SplitSentences(c->text, c->mappingLexicon ? mapping : empty, {});
    EXPECT_EQ(Sentences(), c->sentences);
    EXPECT_EQ(Words(), c->words);
    FreeAnalysis();
  }
}

TEST_F(SplitterTest, WorkedExamples) {
  CheckCases(std::begin(kWorkedExamples), std::end(kWorkedExamples), empty_->table,
             mapping_->table);
}

TEST_F(SplitterTest, EdgeCases) {
  CheckCases(std::begin(kEdgeCases), std::end(kEdgeCases), empty_->table, mapping_->table);
}

// The notification records CharPos. Seeing k at the k-th call shows it fires once for each byte,
// before the position advances past that byte. After the split, CharPos equals the text length.
TEST_F(SplitterTest, NotifiesOncePerByteBeforeCharPosMoves) {
  const std::string text = "Um. Dois!\r\nTr\xEAs... fim";
  CharPos = 0;
  std::vector<int32_t> seen;
  SplitSentences(text, empty_->table, [&] { seen.push_back(CharPos); });
  ASSERT_EQ(seen.size(), text.size());
  for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], static_cast<int32_t>(k));
  EXPECT_EQ(CharPos, static_cast<int32_t>(text.size()));

  FreeAnalysis();
  ResetAnalysis();
  int calls = 0;
  // An empty text gives no call at all.
  SplitSentences("", empty_->table, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
}

// The same text is split twice, once with no notification and once with one that does nothing.
// Both lists must come out equal.
TEST_F(SplitterTest, NotificationDoesNotChangeTheResult) {
  const std::string text = "The dog ran. Dogs run (fast).\r\nOk?";
  SplitSentences(text, mapping_->table, {});
  const auto sentences = Sentences();
  const auto words = Words();
  FreeAnalysis();
  ResetAnalysis();
  SplitSentences(text, mapping_->table, [] {});
  EXPECT_EQ(Sentences(), sentences);
  EXPECT_EQ(Words(), words);
}

// CharPos points just past the terminator, so text[pos - 1] is the character being tested. At pos
// 2 the next word starts with a small letter, so it is false. At pos 5 a capital follows, so it is
// true. At pos 10 a digit follows the dot, so it is false. At pos 13 the quote is skipped and 'x'
// decides, so it is false.
TEST_F(SplitterTest, IsSentenceEndReadsCharPos) {
  const std::string text = "a. b. C 3.5 .\"x";
  const struct {
    int32_t pos;
    bool ends;
  } cases[] = {{2, false}, {5, true}, {10, false}, {13, false}};
  for (const auto& c : cases) {
    CharPos = c.pos;
    EXPECT_EQ(IsSentenceEnd(text, text[c.pos - 1]), c.ends) << "position " << c.pos;
  }
  CharPos = 1;
  EXPECT_TRUE(IsSentenceEnd(text, '!'));
  EXPECT_TRUE(IsSentenceEnd(text, '?'));
  EXPECT_FALSE(IsSentenceEnd(text, ' '));
  CharPos = static_cast<int32_t>(text.size());
  // A dot at the very end of the text ends a sentence.
  EXPECT_TRUE(IsSentenceEnd(text, '.'));
}

// After a free and a reset, nothing of the first text remains in either list.
TEST_F(SplitterTest, SecondRunYieldsWhatTheSecondTextAloneYields) {
  SplitSentences("Primeiro texto aqui. Outro!", empty_->table, {});
  FreeAnalysis();
  ResetAnalysis();
  SplitSentences("Segundo texto.", empty_->table, {});
  EXPECT_EQ(Sentences(), (std::vector<Sentence>{{"Segundo#texto", 2, 0}}));
  EXPECT_EQ(Words(), (std::vector<Word>{{"segundo", 1}, {"texto", 1}}));
}

// Surrounding punctuation is stripped and inner dots are kept. A non-ASCII capital byte is lowered
// too, and the form is then mapped through the lexicon. A word of punctuation only becomes the
// empty string.
TEST_F(SplitterTest, CanonicalWord) {
  EXPECT_EQ(CanonicalWord("(Dogs),", mapping_->table), "dog");
  EXPECT_EQ(CanonicalWord("\xC1RVORE;", mapping_->table), "\xE1rvore");
  EXPECT_EQ(CanonicalWord("e.g.", mapping_->table), "e.g.");
  EXPECT_EQ(CanonicalWord("()", mapping_->table), "");
}

// The lexicon has a row for the empty word and a row whose canonical form has capitals. "(" and
// ")" both strip to the empty word and are counted twice under its mapping. The stored canonical
// form is kept as written, not lowered.
TEST_F(SplitterTest, EmptyWordIsLookedUpToo) {
  Lexicon lexicon("\tvazio\nupper\tNot Lowered\n");
  EXPECT_EQ(CanonicalWord("\"'", lexicon.table), "vazio");
  SplitSentences("A ( upper ).", lexicon.table, {});
  EXPECT_EQ(Words(), (std::vector<Word>{{"a", 1}, {"vazio", 2}, {"Not Lowered", 1}}));
}

// The error propagates out of SplitSentences, and what was added before it stays in place. The
// first sentence and words up to "tres" are kept, but the sentence in progress is never added.
TEST_F(SplitterTest, NullCanonicalFormStopsTheSplit) {
  Lexicon lexicon("nulo\t\\N\n");
  try {
    SplitSentences("Um dois. Tres nulo quatro.", lexicon.table, {});
    FAIL() << "no error raised";
  } catch (const platform::Exception& e) {
    EXPECT_STREQ(e.what(), "Invalid variant type conversion");
  }
  EXPECT_EQ(Sentences(), (std::vector<Sentence>{{"Um#dois", 2, 0}}));
  EXPECT_EQ(Words(), (std::vector<Word>{{"um", 1}, {"dois", 1}, {"tres", 1}}));
}

// Long runs of dots and delimiters must take time linear in the text.
TEST_F(SplitterTest, LongRunsOfDotsAndDelimitersStayLinear) {
  // The 10-second bound is loose. It catches quadratic look-ahead over runs this long, not small
  // slowdowns.
  const auto start = std::chrono::steady_clock::now();

  // Every dot looks ahead to the one word character at the very end.
  SplitSentences(std::string(1'000'000, '.') + "a", empty_->table, {});
  EXPECT_EQ(SentenceList, nullptr);
  EXPECT_EQ(WordList, nullptr);
  FreeAnalysis();

  ResetAnalysis();
  // The first dot joins "x" as one word. Each following dot stands alone as the word "." and
  // counts 499,999 times. None ends a sentence, since another dot or the final letter follows each
  // one.
  std::string dotsAndSpaces = "x";
  for (int k = 0; k < 500'000; ++k) dotsAndSpaces += ". ";
  SplitSentences(dotsAndSpaces + "a", empty_->table, {});
  EXPECT_EQ(SentenceList, nullptr);
  EXPECT_EQ(Words(), (std::vector<Word>{{"x.", 1}, {".", 499'999}}));
  FreeAnalysis();

  // No word character after the dots: each one ends an empty sentence.
  ResetAnalysis();
  // 100,000 dots followed by a million spaces must still give 100,000 empty sentences in linear
  // time.
  std::string endings;
  for (int k = 0; k < 100'000; ++k) endings += ". ";
  SplitSentences(endings + std::string(1'000'000, ' '), empty_->table, {});
  int32_t emptySentences = 0;
  for (const frase* s = SentenceList; s; s = s->next) emptySentences += s->size == 0 ? 1 : 0;
  EXPECT_EQ(emptySentences, 100'000);
  // After 100,000 appends, SentenceTail must still point to the last sentence of the list.
  EXPECT_EQ(SentenceTail->next, nullptr);
  EXPECT_EQ(WordList, nullptr);

  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::seconds(10));
}

}  // namespace
}  // namespace analysis
