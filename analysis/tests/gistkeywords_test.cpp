/*
 * Tests MarkGistWords and MarkKeywords on lists built by a FeatureRun. The lists come either from
 * sentences added with chosen weights or from text passed through the splitter and the stop-word
 * table. Each test reads back GistWordList or KeywordList, along with each sentence's hasGistWord
 * or hasKeyword flag in list order. The lexicon row with a null canonical form makes any lookup of
 * "boom" raise, so these tests pass only if marking stops at a sentence's first matching token.
 */
#include "analysis/GistAndKeywords.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/tests/FeatureTestSupport.h"

namespace analysis {
namespace {

using featuretest::FeatureRun;
using Words = std::vector<std::string>;
using Flags = std::vector<int>;

// "boom" has a null canonical form: looking it up raises, which shows whether a marking
// walk went on past a sentence's first match.
constexpr const char* kLexicon =
    "dogs\tdog\n"
    "boom\t\\N\n";

Flags GistFlags() {
  Flags flags;
  for (const frase* s : FeatureRun::Sentences()) flags.push_back(s->hasGistWord);
  return flags;
}

Flags KeywordFlags() {
  Flags flags;
  for (const frase* s : FeatureRun::Sentences()) flags.push_back(s->hasKeyword);
  return flags;
}

TEST(MarkGistWordsTest, LastSentenceOfGreatestWeightGivesItsWords) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, double>> sentences;  // text, weight
    Words gistWords;
    Flags marked;
  } cases[] = {
      {"greatest weight", {{"x#y", 1.0}, {"The#Dogs", 3.0}, {"dog#z", 2.0}}, {"dog"}, {0, 1, 1}},
      {"tie: the later one", {{"p", 2.0}, {"q#r", 2.0}, {"r", 1.0}}, {"q", "r"}, {0, 1, 1}},
      {"all equal: the last one", {{"p", 0.0}, {"q", 0.0}, {"s#p", 0.0}}, {"s", "p"}, {1, 0, 1}},
      {"one sentence", {{"w#v", 0.0}}, {"w", "v"}, {1}},
      {"repeated word", {{"z#a#z", 1.0}, {"z", 0.5}}, {"z", "a", "z"}, {1, 1}},
      {"gist without tokens", {{"a", 1.0}, {"", 1.0}}, {}, {0, 0}},
      {"gist of stop words only", {{"a#the", 1.0}, {"the#of", 2.0}}, {}, {0, 0}},
      {"sentence without tokens", {{"", 0.0}, {"m", 1.0}}, {"m"}, {0, 1}},
  };
  // The gist sentence is the last one of greatest weight. Its tokens other than "the" and "of"
  // form the gist list in order, repeats kept, and every sentence holding one of them is flagged.
  // In "gist without tokens" the empty sentence ties at 1.0 and wins because it is later, so
  // nothing is listed or flagged.
  for (const auto& c : cases) {
    FeatureRun run(kLexicon, "the\nof\n");
    for (const auto& [text, weight] : c.sentences) FeatureRun::AddSentence(text)->weight = weight;
    MarkGistWords(run.Lexicon(), run.Stoplist(), {});
    EXPECT_EQ(FeatureRun::Words(GistWordList), c.gistWords) << c.name;
    EXPECT_EQ(GistFlags(), c.marked) << c.name;
  }
}

TEST(MarkGistWordsTest, StopWordsComeFromTheTableNotFromFrequencies) {
  FeatureRun run(kLexicon, "the\n");
  run.Split("The cat sat. The dog sat.");
  // The zero is set after the split, so "cat" is not in the stop-word table and must still count
  // as a gist word.
  FindWord("cat")->frequency = 0.0;
  ComputeSentenceWeights(run.Lexicon(), {});
  MarkGistWords(run.Lexicon(), run.Stoplist(), {});
  // "The#cat#sat" weighs 2, "The#dog#sat" 1.5; cat, at 0.0, is still a gist word.
  EXPECT_EQ(FeatureRun::Words(GistWordList), (Words{"cat", "sat"}));
  EXPECT_EQ(GistFlags(), (Flags{1, 1}));
}

TEST(MarkGistWordsTest, MarkingStopsAtTheFirstGistWord) {
  FeatureRun run(kLexicon);
  FeatureRun::AddSentence("x#boom");
  // The weighted "x" is the gist sentence. In "x#boom" the first token already matches, so "boom"
  // is never looked up and nothing raises.
  FeatureRun::AddSentence("x")->weight = 1.0;
  MarkGistWords(run.Lexicon(), run.Stoplist(), {});
  EXPECT_EQ(GistFlags(), (Flags{1, 1}));
}

TEST(MarkGistWordsTest, EmptySentenceListDoesNothing) {
  FeatureRun run;
  featuretest::Counter counter;
  MarkGistWords(run.Lexicon(), run.Stoplist(), counter.Notify());
  EXPECT_EQ(GistWordList, nullptr);
  EXPECT_EQ(counter.calls, 0);
}

TEST(MarkKeywordsTest, TwoMostFrequentWordsWithEarliestFirst) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, double>> words;
    Words keywords;
    std::vector<double> frequencies;  // afterwards
  } cases[] = {
      {"greatest two", {{"a", 3}, {"b", 5}, {"c", 5}}, {"b", "c"}, {3, 0, 0}},
      {"tie", {{"a", 2}, {"b", 2}}, {"a", "b"}, {0, 0}},
      {"one word", {{"a", 4}}, {"a", "a"}, {0}},
      {"all stop words", {{"a", 0}, {"b", 0}}, {"a", "a"}, {0, 0}},
      {"one word above stop words", {{"a", 0}, {"b", 1}, {"c", 0}}, {"b", "a"}, {0, 0, 0}},
  };
  // Two picks of the greatest frequency are made, with ties going to the earliest word, and each
  // pick is zeroed. When every other word is at 0, the second pick repeats the first or takes the
  // earliest zero word; in "one word above stop words", b is taken and then a.
  for (const auto& c : cases) {
    FeatureRun run;
    for (const auto& [word, frequency] : c.words) {
      CountWord(word);
      FindWord(word)->frequency = frequency;
    }
    MarkKeywords(run.Lexicon(), {});
    EXPECT_EQ(FeatureRun::Words(KeywordList), c.keywords) << c.name;
    std::vector<double> frequencies;
    for (const palavra* w = WordList; w; w = w->next) frequencies.push_back(w->frequency);
    EXPECT_EQ(frequencies, c.frequencies) << c.name;
  }
}

TEST(MarkKeywordsTest, MarksSentencesHoldingAKeyword) {
  FeatureRun run(kLexicon, "the\n");
  // dog and cat, 2 each, are the keywords; "boom" after a first matching token is never
  // looked up.
  run.Split("The dogs barked at the cat. A cat. No animal here. ! Then the dog.");
  FeatureRun::AddSentence("Dog#boom");
  MarkKeywords(run.Lexicon(), {});
  EXPECT_EQ(FeatureRun::Words(KeywordList), (Words{"dog", "cat"}));
  // The split yields five sentences, the fourth empty because of the lone "!", and "Dog#boom" is
  // added after them. dog and cat count 2 each and dog is earlier, so only "No animal here" and
  // the empty sentence stay unflagged.
  EXPECT_EQ(KeywordFlags(), (Flags{1, 1, 0, 0, 1, 1}));
}

TEST(MarkKeywordsTest, EmptyWordListChoosesNothing) {
  FeatureRun run;
  // "!!!" makes three empty sentences and no words, so no keyword is chosen and notify is never
  // called.
  run.Split("!!!");
  featuretest::Counter counter;
  MarkKeywords(run.Lexicon(), counter.Notify());
  EXPECT_EQ(KeywordList, nullptr);
  EXPECT_EQ(KeywordFlags(), (Flags{0, 0, 0}));
  EXPECT_EQ(counter.calls, 0);
}

}  // namespace
}  // namespace analysis
