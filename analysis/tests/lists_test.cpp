/*
 * Tests the run-wide lists: the sentences, the counted words with their lookup index and ids, the
 * per-sentence terms, and the gist words and keywords, each with a head, a tail and cursors.
 * ListsTest resets the lists before each test. Afterwards it clears the term list separately,
 * because FreeAnalysis leaves that list in place. The cases check append order, counting, the
 * index, word ids, and that freeing returns every pointer to null.
 */
#include "analysis/AnalysisLists.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace analysis {
namespace {

using Entries = std::vector<std::pair<std::string, double>>;

Entries EntriesOf(const palavra* head) {
  Entries entries;
  for (const palavra* p = head; p; p = p->next) entries.emplace_back(p->word, p->frequency);
  return entries;
}

// Returns the last node, or null for an empty list, so the tests can check that the tail pointer
// follows each append.
const palavra* LastOf(const palavra* head) {
  while (head && head->next) head = head->next;
  return head;
}

// Checks the head, tail and cursors of all five lists, the per-sentence term list included.
void ExpectAllListsNone() {
  EXPECT_EQ(SentenceList, nullptr);
  EXPECT_EQ(SentenceTail, nullptr);
  EXPECT_EQ(CurSentence, nullptr);
  EXPECT_EQ(MarkSentence, nullptr);
  EXPECT_EQ(WordList, nullptr);
  EXPECT_EQ(WordTail, nullptr);
  EXPECT_EQ(CurWord, nullptr);
  EXPECT_EQ(MarkWord, nullptr);
  EXPECT_EQ(SentenceWordList, nullptr);
  EXPECT_EQ(SentenceWordTail, nullptr);
  EXPECT_EQ(CurSentenceWord, nullptr);
  EXPECT_EQ(GistWordList, nullptr);
  EXPECT_EQ(GistWordTail, nullptr);
  EXPECT_EQ(CurGistWord, nullptr);
  EXPECT_EQ(KeywordList, nullptr);
  EXPECT_EQ(KeywordTail, nullptr);
  EXPECT_EQ(CurKeyword, nullptr);
}

class ListsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAnalysis(); }
  void TearDown() override {
    ClearSentenceWordList();
    FreeAnalysis();
  }
};

TEST_F(ListsTest, FreeAnalysisOnEmptyListsLeavesEverythingNone) {
  FreeAnalysis();
  ExpectAllListsNone();
  FreeAnalysis();
  ExpectAllListsNone();
}

TEST_F(ListsTest, FreeAnalysisFreesTheFourListsAndClearsTheirCursors) {
  AppendSentence(new frase);
  AppendSentence(new frase);
  CountWord("a");
  CountWord("b");
  AppendWordEntry(GistWordList, GistWordTail, "g");
  AppendWordEntry(KeywordList, KeywordTail, "k");
  // The cursors are pointed into the lists first, so the test shows that FreeAnalysis resets them
  // as well as the heads and tails.
  CurSentence = MarkSentence = SentenceTail;
  CurWord = MarkWord = WordTail;
  CurGistWord = GistWordList;
  CurKeyword = KeywordList;

  FreeAnalysis();

  ExpectAllListsNone();
  // A null lookup shows that the word index was emptied along with the list.
  EXPECT_EQ(FindWord("a"), nullptr);
}

TEST_F(ListsTest, FreeAnalysisLeavesThePerSentenceTermList) {
  CountSentenceWord("t");
  palavra* entry = SentenceWordList;
  FreeAnalysis();
  // FreeAnalysis leaves the term list and its tail as they were; only ClearSentenceWordList
  // empties them.
  EXPECT_EQ(SentenceWordList, entry);
  EXPECT_EQ(SentenceWordTail, entry);
}

TEST_F(ListsTest, AppendKeepsOrderAndTail) {
  auto* first = new frase;
  auto* second = new frase;
  AppendSentence(first);
  EXPECT_EQ(SentenceList, first);
  EXPECT_EQ(SentenceTail, first);
  AppendSentence(second);
  EXPECT_EQ(SentenceList, first);
  EXPECT_EQ(first->next, second);
  EXPECT_EQ(SentenceTail, second);
  EXPECT_EQ(second->next, nullptr);

  AppendWordEntry(KeywordList, KeywordTail, "um");
  AppendWordEntry(KeywordList, KeywordTail, "dois");
  ASSERT_NE(KeywordList, nullptr);
  EXPECT_EQ(KeywordList->word, "um");
  EXPECT_EQ(KeywordList->next, KeywordTail);
  EXPECT_EQ(KeywordTail->word, "dois");
  EXPECT_EQ(KeywordTail->next, nullptr);
}

TEST_F(ListsTest, NewSentenceHasEmptyFeatures) {
  const frase s;
  EXPECT_EQ(s.text, "");
  EXPECT_EQ(s.size, 0);
  EXPECT_EQ(s.textLocation, "");
  EXPECT_EQ(s.paragraphLocation, "");
  EXPECT_EQ(s.hasKeyword, 0);
  EXPECT_EQ(s.hasGistWord, 0);
  EXPECT_EQ(s.weight, 0.0);
  EXPECT_EQ(s.tfIsf, 0.0);
  EXPECT_EQ(s.hasCuePhrase, 0);
  EXPECT_EQ(s.endsParagraph, 0);
  EXPECT_EQ(s.mapClass, 0.0);
  EXPECT_EQ(s.selected, 0);
  EXPECT_EQ(s.next, nullptr);
}

struct CountCase {
  const char* name;
  std::vector<std::string> words;
  Entries expected;
};

// Keys match exactly: case and spaces make distinct words, and the empty word is counted like any
// other. Entries keep first-met order, and each frequency is the number of times the word was
// counted.
const CountCase kCountCases[] = {
    {"one word on an empty list", {"casa"}, {{"casa", 1.0}}},
    {"no case folding", {"Casa", "casa"}, {{"Casa", 1.0}, {"casa", 1.0}}},
    {"same word three times", {"a", "a", "a"}, {{"a", 3.0}}},
    {"the empty word", {"", ""}, {{"", 2.0}}},
    {"first-met order", {"b", "a", "b", "c", "a", "b"}, {{"b", 3.0}, {"a", 2.0}, {"c", 1.0}}},
    {"no trimming", {"a", "a ", " a"}, {{"a", 1.0}, {"a ", 1.0}, {" a", 1.0}}},
};

TEST_F(ListsTest, CountWordCases) {
  for (const CountCase& c : kCountCases) {
    SCOPED_TRACE(c.name);
    // Each case starts from empty lists. After WordList is checked and freed, the same words go
    // through CountSentenceWord, which must produce the same entries.
    ResetAnalysis();
    for (const std::string& w : c.words) CountWord(w);
    EXPECT_EQ(EntriesOf(WordList), c.expected);
    EXPECT_EQ(WordTail, LastOf(WordList));
    for (const auto& [word, frequency] : c.expected) {
      const palavra* found = FindWord(word);
      ASSERT_NE(found, nullptr) << word;
      EXPECT_EQ(found->word, word);
    }
    FreeAnalysis();

    for (const std::string& w : c.words) CountSentenceWord(w);
    EXPECT_EQ(EntriesOf(SentenceWordList), c.expected);
    EXPECT_EQ(SentenceWordTail, LastOf(SentenceWordList));
    ClearSentenceWordList();
  }
}

// Enough words to make the index grow many times, then a short list after a long one.
TEST_F(ListsTest, ManyWordsKeepFirstMetOrderAndCounts) {
  const int kWords = 20'000;
  // Round r counts every r-th word, so word k is counted 1 + (k even) + (k divisible by 3) times:
  // w6 three times, w4 twice, w5 once.
  for (int round = 1; round <= 3; ++round)
    for (int k = 0; k < kWords; k += round) {
      CountWord("w" + std::to_string(k));
      CountSentenceWord("w" + std::to_string(k));
    }
  for (const palavra* list : {WordList, SentenceWordList}) {
    int k = 0;
    for (const palavra* p = list; p; p = p->next, ++k) {
      ASSERT_EQ(p->word, "w" + std::to_string(k));
      EXPECT_EQ(p->frequency, 1.0 + (k % 2 == 0) + (k % 3 == 0));
    }
    EXPECT_EQ(k, kWords);
  }
  for (int k = 0; k < kWords; ++k)
    ASSERT_EQ(FindWord("w" + std::to_string(k))->frequency, 1.0 + (k % 2 == 0) + (k % 3 == 0));
  // Counting stopped at w19999, so w20000 has no entry.
  EXPECT_EQ(FindWord("w20000"), nullptr);

  // Once the long term list is cleared, counts restart: two more w7 give 2.0, where the earlier
  // entry would have reached 3.0.
  ClearSentenceWordList();
  CountSentenceWord("w7");
  CountSentenceWord("w7");
  EXPECT_EQ(EntriesOf(SentenceWordList), (Entries{{"w7", 2.0}}));
}

// A frequency written directly is what the next count builds on. "de" at 0.0, counted again,
// becomes 1.0 and stays the same entry in the same place.
TEST_F(ListsTest, IndexFollowsFrequenciesSetByOtherSteps) {
  CountWord("de");
  CountWord("casa");
  FindWord("de")->frequency = 0.0;
  CountWord("de");
  EXPECT_EQ(EntriesOf(WordList), (Entries{{"de", 1.0}, {"casa", 1.0}}));
  EXPECT_EQ(FindWord("nada"), nullptr);
}

TEST_F(ListsTest, SecondRunStartsFromScratch) {
  CountWord("velha");
  FreeAnalysis();
  ResetAnalysis();
  EXPECT_EQ(FindWord("velha"), nullptr);
  CountWord("velha");
  EXPECT_EQ(EntriesOf(WordList), (Entries{{"velha", 1.0}}));
}

TEST_F(ListsTest, WordIdsFollowFirstMeetingAndEndWithTheRun) {
  // Ids start at 0 in first-met order, and a repeated word keeps its id. WordIdOf also hands out
  // ids, to words that have no entry until they are counted.
  EXPECT_EQ(CountWord("de"), 0u);
  EXPECT_EQ(CountWord(""), 1u);
  EXPECT_EQ(CountWord("de"), 0u);
  EXPECT_EQ(WordIdOf(""), 1u);
  // A word asked for without being counted gets an id but no entry, until it is counted.
  EXPECT_EQ(WordIdOf("nova"), 2u);
  EXPECT_EQ(WordIdCount(), 3u);
  EXPECT_EQ(WordOfId(2), "nova");
  EXPECT_EQ(EntryOfId(2), nullptr);
  EXPECT_EQ(FindWord("nova"), nullptr);
  EXPECT_EQ(CountWord("nova"), 2u);
  EXPECT_EQ(EntryOfId(2), FindWord("nova"));
  EXPECT_EQ(EntryOfId(0), WordList);
  EXPECT_EQ(EntriesOf(WordList), (Entries{{"de", 2.0}, {"", 1.0}, {"nova", 1.0}}));

  // Freeing the run drops the ids too, so "nova" then gets id 0.
  FreeAnalysis();
  EXPECT_EQ(WordIdCount(), 0u);
  EXPECT_EQ(CountWord("nova"), 0u);
}

TEST_F(ListsTest, ClearSentenceWordListEmptiesItAndItsIndex) {
  CountSentenceWord("x");
  CountSentenceWord("y");
  // The cursor is set first to show that the clear resets it too. The next count then starts a
  // fresh entry at 1.0.
  CurSentenceWord = SentenceWordList;
  ClearSentenceWordList();
  EXPECT_EQ(SentenceWordList, nullptr);
  EXPECT_EQ(SentenceWordTail, nullptr);
  EXPECT_EQ(CurSentenceWord, nullptr);
  CountSentenceWord("x");
  EXPECT_EQ(EntriesOf(SentenceWordList), (Entries{{"x", 1.0}}));
}

// AnalysisRun frees the lists when the exception leaves its scope. Unlike FreeAnalysis it also
// empties the per-sentence term list, which ExpectAllListsNone checks.
TEST_F(ListsTest, AnalysisRunFreesItsListsWhenTheRunFails) {
  EXPECT_THROW(
      {
        AnalysisRun run;
        AppendSentence(new frase);
        CountWord("a");
        CountSentenceWord("b");
        AppendWordEntry(GistWordList, GistWordTail, "g");
        throw std::runtime_error("step failed");
      },
      std::runtime_error);
  ExpectAllListsNone();
}

}  // namespace
}  // namespace analysis
