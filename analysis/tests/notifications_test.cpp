// The feature steps notify progress at fixed points: these tests count the calls of each
// step on a small text and compare them with counts worked out from those points. They also
// run all steps together, with and without a notification and over degenerate texts.
#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "analysis/Analysis.h"
#include "analysis/tests/FeatureTestSupport.h"

namespace analysis {
namespace {

using featuretest::Counter;
using featuretest::FeatureRun;

// Repeated words, a stop word, an empty sentence, a final '#', a paragraph break and a
// cue word.
constexpr const char* kText =
    "The dog ran and the dog sat. A cat ran !! (Then) the cat sat, however.\r\n"
    "Dogs and cats ran away .";

class NotificationsTest : public ::testing::Test {
 protected:
  // The lexicon maps plural forms to singular ones, the stoplist holds three function words and
  // the cue table holds "however". Splitting in the constructor gives every test the five
  // sentences checked below.
  NotificationsTest() : run_("dogs\tdog\ncats\tcat\n", "the\nand\na\n", "however\n") {
    run_.Split(kText);
  }

  // The count is a long long so it compares directly with Counter::calls in the expected-count
  // arithmetic.
  long long SentenceCount() { return static_cast<long long>(FeatureRun::Sentences().size()); }

  long long WordCount() {
    long long count = 0;
    for (const palavra* w = WordList; w; w = w->next) ++count;
    return count;
  }

  // Counts distinct canonical tokens. For example, "The#dog#ran#and#the#dog#sat" has the, dog,
  // ran, and, sat, which is 5.
  long long DistinctTokens(const std::string& text) {
    const std::vector<std::string> tokens = run_.Tokens(text);
    return static_cast<long long>(std::set<std::string>(tokens.begin(), tokens.end()).size());
  }

  FeatureRun run_;
  Counter counter_;
};

// An empty notification, called once or for a run, does nothing.
TEST(ProgressNotifyTest, EmptyNotificationDoesNothing) {
  long long many = 0;
  // There are three ways to build an empty notification. The third has a run receiver but an empty
  // single-call function. Leaving `many` at zero shows that Repeat on it does not fall through to
  // the run receiver.
  const ProgressNotify empties[] = {
      ProgressNotify(),
      ProgressNotify(std::function<void()>()),
      ProgressNotify(std::function<void()>(), [&](uint64_t count) { many += count; }),
  };
  for (const ProgressNotify& empty : empties) {
    EXPECT_FALSE(empty);
    EXPECT_NO_THROW(empty());
    EXPECT_NO_THROW(empty.Repeat(3));
  }
  EXPECT_EQ(many, 0);
}

// "ran !!" gives a text ending in '#' followed by an empty sentence. The later counts depend on
// these exact byte sizes.
TEST_F(NotificationsTest, TextHasTheShapeTheCountsNeed) {
  std::vector<std::string> texts;
  for (const frase* s : FeatureRun::Sentences()) texts.push_back(s->text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"The#dog#ran#and#the#dog#sat", "A#cat#ran#", "",
                                      "(Then)#the#cat#sat,#however", "Dogs#and#cats#ran#away#"}));
}

TEST_F(NotificationsTest, WeightsNotifyOncePerSentence) {
  ComputeSentenceWeights(run_.Lexicon(), counter_.Notify());
  EXPECT_EQ(counter_.calls, SentenceCount());
}

// Sentence bytes sum to 87 and distinct tokens sum to 18. With n = 5 the total is 87 + 18 * 6 =
// 195.
TEST_F(NotificationsTest, TfIsfNotifiesPerByteAndPerSentenceTestedAndPerTerm) {
  // Per sentence: its bytes, then for each distinct token one call per sentence tested
  // for it and one after its term is added.
  const long long n = SentenceCount();
  long long expected = 0;
  for (const frase* s : FeatureRun::Sentences()) {
    expected += static_cast<long long>(s->text.size()) + DistinctTokens(s->text) * (n + 1);
  }
  ComputeTfIsf(run_.Lexicon(), counter_.Notify());
  EXPECT_EQ(counter_.calls, expected);
  EXPECT_EQ(expected, 27 + 10 + 0 + 27 + 23 + (5 + 3 + 0 + 5 + 5) * 6);
}

// A receiver that takes runs of reports at once gets the same number of reports, in far
// fewer calls.
TEST_F(NotificationsTest, TfIsfReportsRunsOfReportsAsTheirCount) {
  // The first run with the counting notification serves as the reference. Freeing and re-splitting
  // returns the second run to the same starting state.
  ComputeTfIsf(run_.Lexicon(), counter_.Notify());
  FreeAnalysis();
  run_.Split(kText);
  long long reports = 0;
  long long calls = 0;
  const ProgressNotify runs(
      [&] { ++reports, ++calls; },
      [&](uint64_t count) { reports += static_cast<long long>(count), ++calls; });
  ComputeTfIsf(run_.Lexicon(), runs);
  EXPECT_EQ(reports, counter_.calls);
  // Fewer calls than half the reports shows that most reports arrive through the run receiver as
  // counts.
  EXPECT_LT(calls, reports / 2);
}

// The loop picks the heaviest sentence, the later one on ties because of >=. The expected count is
// then n - 1 calls, one per byte of that sentence's text, and n more.
TEST_F(NotificationsTest, GistNotifiesPerLaterSentenceGistByteAndMarkedSentence) {
  ComputeSentenceWeights(run_.Lexicon(), {});
  const frase* gist = nullptr;
  double greatest = -1.0;
  for (const frase* s : FeatureRun::Sentences()) {
    if (s->weight >= greatest) {
      greatest = s->weight;
      gist = s;
    }
  }
  ASSERT_NE(gist, nullptr);
  ASSERT_FALSE(gist->text.empty());
  MarkGistWords(run_.Lexicon(), run_.Stoplist(), counter_.Notify());
  const long long n = SentenceCount();
  EXPECT_EQ(counter_.calls, (n - 1) + static_cast<long long>(gist->text.size()) + n);
}

// The count is computed before MarkKeywords runs, from the word list the split left: two passes
// over every word after the first, plus one call per sentence.
TEST_F(NotificationsTest, KeywordsNotifyPerLaterWordInEachPassAndPerSentence) {
  const long long expected = 2 * (WordCount() - 1) + SentenceCount();
  MarkKeywords(run_.Lexicon(), counter_.Notify());
  EXPECT_EQ(counter_.calls, expected);
}

// Counter calls are reset between the steps, so each count covers one step only: two passes over
// the sentences for locations, one for cues.
TEST_F(NotificationsTest, LocationsAndCuesNotifyPerSentenceAndPass) {
  MarkLocations(counter_.Notify());
  EXPECT_EQ(counter_.calls, 2 * SentenceCount());
  counter_.calls = 0;
  MarkCuePhrases(run_.Lexicon(), run_.Cues(), counter_.Notify());
  EXPECT_EQ(counter_.calls, SentenceCount());
}

// What the steps compute must not depend on the notification.
struct Features {
  std::string textLocation, paragraphLocation;
  int hasKeyword, hasGistWord, hasCuePhrase;
  double weight, tfIsf;
  bool operator==(const Features&) const = default;
};

// Runs all six steps in a fixed order and returns per-sentence features. Through `words` it also
// returns the gist words followed by the keywords in one vector.
std::vector<Features> RunSteps(FeatureRun& run, const ProgressNotify& notify,
                               std::vector<std::string>& words) {
  ComputeSentenceWeights(run.Lexicon(), notify);
  ComputeTfIsf(run.Lexicon(), notify);
  MarkGistWords(run.Lexicon(), run.Stoplist(), notify);
  MarkKeywords(run.Lexicon(), notify);
  MarkLocations(notify);
  MarkCuePhrases(run.Lexicon(), run.Cues(), notify);
  std::vector<Features> features;
  for (const frase* s : FeatureRun::Sentences()) {
    features.push_back({s->textLocation, s->paragraphLocation, s->hasKeyword, s->hasGistWord,
                        s->hasCuePhrase, s->weight, s->tfIsf});
  }
  words = FeatureRun::Words(GistWordList);
  for (const std::string& w : FeatureRun::Words(KeywordList)) words.push_back(w);
  return features;
}

// The steps write into the sentences, so the text is freed and split again before the silent run.
// The last check confirms the counting notification really fired.
TEST_F(NotificationsTest, ResultsDoNotDependOnTheNotification) {
  std::vector<std::string> notifiedWords, silentWords;
  const std::vector<Features> notified = RunSteps(run_, counter_.Notify(), notifiedWords);
  FreeAnalysis();
  run_.Split(kText);
  const std::vector<Features> silent = RunSteps(run_, {}, silentWords);
  EXPECT_EQ(notified, silent);
  EXPECT_EQ(notifiedWords, silentWords);
  EXPECT_GT(counter_.calls, 0);
}

// Floating-point exception flags are cleared before the steps and tested after them. A zero or
// invalid division anywhere in the steps shows up even when the stored results look right.
TEST(FeatureStepsTest, DegenerateTextsRunThroughWithoutDivisionError) {
  const struct {
    const char* name;
    std::string text;
    std::vector<double> weights, tfIsfs;
    std::vector<std::string> gistAndKeywords;
  } cases[] = {
      {"one sentence", "Dogs run.", {1.0}, {0.0}, {"dogs", "run", "dogs", "run"}},
      {"terminators only", "!!!", {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {}},
      {"stop words only",
       "The of. A the.",
       {0.0, 0.0},
       {0.150514997831991, 0.150514997831991},
       {"the", "the"}},
      {"every sentence shares every word",
       "Big dog. Dog big! Big dog?",
       {3.0, 3.0, 3.0},
       {0.0, 0.0, 0.0},
       {"big", "dog", "big", "dog"}},
      {"no sentence: keywords but nothing to mark", "no end here", {}, {}, {"no", "end"}},
  };
  for (const auto& c : cases) {
    // The lexicon is empty, the stoplist holds three words and the cue table is empty. Each case
    // gets a fresh run, so cases stay independent.
    FeatureRun run("", "the\nof\na\n", "");
    run.Split(c.text);
    std::vector<std::string> words;
    std::feclearexcept(FE_ALL_EXCEPT);
    const std::vector<Features> features = RunSteps(run, {}, words);
    EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW)) << c.name;
    std::vector<double> weights, tfIsfs;
    for (const Features& f : features) {
      weights.push_back(f.weight);
      tfIsfs.push_back(f.tfIsf);
    }
    EXPECT_EQ(weights, c.weights) << c.name;
    ASSERT_EQ(tfIsfs.size(), c.tfIsfs.size()) << c.name;
    // TF-ISF values are compared within 1e-12, while weights are compared exactly.
    for (size_t i = 0; i < tfIsfs.size(); ++i) EXPECT_NEAR(tfIsfs[i], c.tfIsfs[i], 1e-12) << c.name;
    EXPECT_EQ(words, c.gistAndKeywords) << c.name;
    // The location labels are checked only when the text produced sentences; the terminator-free
    // case produces none.
    if (!features.empty()) {
      EXPECT_EQ(features.front().textLocation, "begin") << c.name;
      EXPECT_EQ(features.back().paragraphLocation, "end") << c.name;
    }
  }
}

}  // namespace
}  // namespace analysis
