#include "analysis/SentenceTokens.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/Analysis.h"
#include "analysis/tests/FeatureTestSupport.h"
#include "platform/Errors.h"

namespace analysis {
namespace {

using featuretest::FeatureRun;
using Tokens = std::vector<std::string>;

// "boom" has a null canonical form: looking it up raises, which shows whether a walk
// went on past a word.
constexpr const char* kLexicon =
    "dogs\tdog\n"
    "ran\trun\n"
    "boom\t\\N\n";

TEST(ForEachSentenceTokenTest, YieldsTheCanonicalTokensOfText) {
  FeatureRun run(kLexicon);
  const struct {
    std::string text;
    Tokens tokens;
  } cases[] = {
      {"Hello#world#", {"hello", "world"}},
      {"Hello#world", {"hello", "world"}},
      {"(#hello", {"", "hello"}},
      {"a#b)", {"a", "b"}},
      {"'yes#(fast)", {"yes", "fast"}},
      {"See#e.g.#3.5", {"see", "e.g.", "3.5"}},
      {"Dogs#RAN", {"dog", "run"}},
      {"\xC9STA#\xC7\xE3o#Espa", {"\xE9sta", "\xE7\xE3o", "espa"}},  // ÉSTA, Ção
      {"A", {"a"}},
      {")", {""}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run.Tokens(c.text), c.tokens) << "text " << c.text;
  }
}

TEST(ForEachSentenceTokenTest, StoppingLooksUpNoFurtherWord) {
  FeatureRun run(kLexicon);
  Tokens seen;
  ForEachSentenceToken("first#boom#last", run.Lexicon(), [&](const std::string& token) {
    seen.push_back(token);
    return true;
  });
  EXPECT_EQ(seen, Tokens{"first"});

  EXPECT_THROW(run.Tokens("first#boom#last"), platform::EVariantError);
}

TEST(ForEachSentenceTokenTest, NotifiesOncePerByteBeforeHandlingIt) {
  FeatureRun run;
  featuretest::Counter counter;
  std::vector<long long> callsAtToken;
  auto visit = [&](const std::string&) {
    callsAtToken.push_back(counter.calls);
    return false;
  };

  ForEachSentenceToken("ab#c#de", run.Lexicon(), visit, counter.Notify());
  EXPECT_EQ(callsAtToken, (std::vector<long long>{3, 5, 7}));

  callsAtToken.clear();
  counter.calls = 0;
  ForEachSentenceToken("ab#c#", run.Lexicon(), visit, counter.Notify());
  EXPECT_EQ(callsAtToken, (std::vector<long long>{3, 5}));

  counter.calls = 0;
  int visits = 0;
  ForEachSentenceToken(
      "ab#c#de", run.Lexicon(), [&](const std::string&) { return ++visits == 2; },
      counter.Notify());
  EXPECT_EQ(counter.calls, 5) << "a stopped walk takes up no further byte";

  counter.calls = 0;
  ForEachSentenceToken("", run.Lexicon(), visit, counter.Notify());
  EXPECT_EQ(counter.calls, 0);
}

TEST(SentenceHasWordTest, ComparesCanonicalTokensExactly) {
  FeatureRun run(kLexicon);
  EXPECT_TRUE(SentenceHasWord("dog", "The#Dogs#barked", run.Lexicon()));
  EXPECT_TRUE(SentenceHasWord("barked", "The#Dogs#barked#", run.Lexicon()));
  EXPECT_TRUE(SentenceHasWord("", "A#(#test", run.Lexicon()));
  EXPECT_FALSE(SentenceHasWord("dogs", "The#Dogs#barked", run.Lexicon()));
  EXPECT_FALSE(SentenceHasWord("The", "The#Dogs#barked", run.Lexicon()));
  EXPECT_FALSE(SentenceHasWord("bark", "The#Dogs#barked", run.Lexicon()));
  EXPECT_FALSE(SentenceHasWord("", "", run.Lexicon()));
  // The walk stops at the first equal token.
  EXPECT_TRUE(SentenceHasWord("the", "The#boom", run.Lexicon()));
}

TEST(ApplyStoplistTest, ZeroesStopWordsAndKeepsTheList) {
  FeatureRun run("", "the\nof\n");
  run.Split("The cat of the house. The end.");
  ApplyStoplist(run.Stoplist());  // a second time changes nothing
  std::vector<std::pair<std::string, double>> words;
  for (const palavra* w = WordList; w; w = w->next) words.emplace_back(w->word, w->frequency);
  EXPECT_EQ(words, (std::vector<std::pair<std::string, double>>{
                       {"the", 0.0}, {"cat", 1.0}, {"of", 0.0}, {"house", 1.0}, {"end", 1.0}}));
}

TEST(ComputeSentenceWeightsTest, MeanFrequencyOfCountingTokens) {
  FeatureRun run;
  frase* example = FeatureRun::AddSentence("a#b#a#c");
  frase* trailing = FeatureRun::AddSentence("b#a#");
  frase* unknown = FeatureRun::AddSentence("a#zzz");
  for (const char* w : {"a", "a", "a", "b", "c"}) CountWord(w);
  FindWord("c")->frequency = 0.0;  // a stop word

  ComputeSentenceWeights(run.Lexicon(), {});

  EXPECT_EQ(example->weight, static_cast<double>(7.0L / 3.0L));
  EXPECT_EQ(trailing->weight, 2.0);
  EXPECT_EQ(unknown->weight, 3.0) << "a token without an entry does not count";
}

TEST(ComputeSentenceWeightsTest, SentenceWithoutCountingTokenWeighsZero) {
  FeatureRun run("", "the\nof\n");
  run.Split("The of the. Dogs bark!! Bark.");
  std::feclearexcept(FE_ALL_EXCEPT);
  ComputeSentenceWeights(run.Lexicon(), {});
  EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID));

  std::vector<double> weights;
  for (const frase* s : FeatureRun::Sentences()) weights.push_back(s->weight);
  // "The#of#the", "Dogs#bark", "", "Bark": dogs 1, bark 2.
  EXPECT_EQ(weights, (std::vector<double>{0.0, 1.5, 0.0, 2.0}));
}

// What every feature step leaves, read back after the steps ran with `lexicon`.
struct StepResults {
  std::vector<double> weights, tfIsfs;
  std::vector<int> flags;  // keyword, gist word and cue phrase of every sentence
  Tokens gistWords, keywords;
};

StepResults RunFeatureSteps(FeatureRun& run, platform::TTable& lexicon) {
  ComputeSentenceWeights(lexicon, {});
  ComputeTfIsf(lexicon, {});
  MarkGistWords(lexicon, run.Stoplist(), {});
  MarkKeywords(lexicon, {});
  MarkCuePhrases(lexicon, run.Cues(), {});
  StepResults r;
  for (const frase* s : FeatureRun::Sentences()) {
    r.weights.push_back(s->weight);
    r.tfIsfs.push_back(s->tfIsf);
    r.flags.insert(r.flags.end(), {s->hasKeyword, s->hasGistWord, s->hasCuePhrase});
  }
  r.gistWords = FeatureRun::Words(GistWordList);
  r.keywords = FeatureRun::Words(KeywordList);
  return r;
}

// The split finds each word's canonical form once; the steps read its tokens and never ask
// the lexicon again, so a closed table in its place changes nothing. The text has mapped
// words, capitals, a final '#', punctuation-only words (the empty token), an empty sentence,
// stop and cue words, and words after the last sentence end.
TEST(SentenceTokenIdsTest, StepsReadTheSplitsTokensWithoutTheLexicon) {
  FeatureRun run("dogs\tdog\nran\trun\n", "the\na\n", "however\nrun\n");
  const std::string text =
      "The Dogs ran ( fast ) . A dog, the DOG! ! However (the) cat sat\r\n"
      "on a mat? Dogs ran; a cat ran away. Then more words";
  run.Split(text);
  const StepResults withLexicon = RunFeatureSteps(run, run.Lexicon());
  EXPECT_EQ(withLexicon.keywords, (Tokens{"dog", "run"}));
  EXPECT_EQ(withLexicon.gistWords, (Tokens{"dog", "dog"}));

  FreeAnalysis();
  run.Split(text);
  platform::TTable closed;
  const StepResults withoutLexicon = RunFeatureSteps(run, closed);
  EXPECT_EQ(withoutLexicon.weights, withLexicon.weights);
  EXPECT_EQ(withoutLexicon.tfIsfs, withLexicon.tfIsfs);
  EXPECT_EQ(withoutLexicon.flags, withLexicon.flags);
  EXPECT_EQ(withoutLexicon.gistWords, withLexicon.gistWords);
  EXPECT_EQ(withoutLexicon.keywords, withLexicon.keywords);
}

// A sentence that the split did not make has no kept tokens: the steps read its text through
// the lexicon, wherever it stands, also where a freed run's sentence stood before.
TEST(SentenceTokenIdsTest, OtherSentencesAreReadThroughTheLexicon) {
  FeatureRun run(kLexicon);
  FeatureRun::AddSentence("Dogs#x");
  run.Split("Dog ran. Cats ran.");
  FeatureRun::AddSentence("RAN#y");
  for (const char* w : {"x", "y"}) CountWord(w);
  ComputeSentenceWeights(run.Lexicon(), {});
  ComputeTfIsf(run.Lexicon(), {});
  std::vector<double> weights, tfIsfs;
  for (const frase* s : FeatureRun::Sentences()) {
    weights.push_back(s->weight);
    tfIsfs.push_back(s->tfIsf);
  }
  // Tokens (dog, x), (dog, run), (cats, run), (run, y); WordList: dog 1, run 2, cats 1, x 1,
  // y 1.
  EXPECT_EQ(weights, (std::vector<double>{1.0, 1.5, 1.5, 1.5}));
  // Each term and each running sum stored as a double, as the step does.
  auto mean = [](double first, double second) {
    const auto sum = static_cast<double>(static_cast<long double>(first) + second);
    return static_cast<double>(static_cast<long double>(sum) / 2);
  };
  const auto half = static_cast<double>(std::log10(4.0L / 2));
  const auto quarter = static_cast<double>(std::log10(4.0L / 1));
  const auto third = static_cast<double>(std::log10(4.0L / 3));
  EXPECT_EQ(tfIsfs, (std::vector<double>{mean(half, quarter), mean(half, third),
                                         mean(quarter, third), mean(third, quarter)}));

  // The tokens of a freed run go with its sentences, though a new sentence may take the
  // place of a freed one.
  FreeAnalysis();
  run.Split("Dog ran.");
  FreeAnalysis();
  FeatureRun::AddSentence("boom");
  EXPECT_THROW(ComputeSentenceWeights(run.Lexicon(), {}), platform::EVariantError);
}

}  // namespace
}  // namespace analysis
