#include "analysis/TfIsf.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analysis/tests/FeatureTestSupport.h"

namespace analysis {
namespace {

using featuretest::FeatureRun;

// tf * log10(N / sf) summed over the distinct words and divided by the token count,
// rounded to double where the step stores a value.
double Expected(const std::vector<std::pair<int, int>>& tfAndSf, int tokens, int sentences) {
  double sum = 0.0;
  for (auto [tf, sf] : tfAndSf) {
    const double term =
        static_cast<double>(std::log10(static_cast<long double>(sentences) / sf) * tf);
    sum = static_cast<double>(static_cast<long double>(sum) + term);
  }
  return static_cast<double>(static_cast<long double>(sum) / tokens);
}

std::vector<double> TfIsfValues() {
  std::vector<double> values;
  for (const frase* s : FeatureRun::Sentences()) values.push_back(s->tfIsf);
  return values;
}

// The step as the rules state it: every distinct word tested against every sentence.
std::vector<double> NaiveTfIsf(platform::TTable& lexicon) {
  int n = 0;
  for (const frase* s = SentenceList; s; s = s->next) ++n;
  std::vector<double> values;
  for (const frase* s = SentenceList; s; s = s->next) {
    std::vector<std::pair<std::string, double>> terms;
    int tokens = 0;
    ForEachSentenceToken(s->text, lexicon, [&](const std::string& token) {
      ++tokens;
      for (auto& [word, tf] : terms) {
        if (word == token) {
          tf += 1.0;
          return false;
        }
      }
      terms.emplace_back(token, 1.0);
      return false;
    });
    double sum = 0.0;
    for (const auto& [word, tf] : terms) {
      int sf = 0;
      for (const frase* x = SentenceList; x; x = x->next)
        sf += SentenceHasWord(word, x->text, lexicon);
      const double term = static_cast<double>(std::log10(static_cast<long double>(n) / sf) * tf);
      sum = static_cast<double>(static_cast<long double>(sum) + term);
    }
    values.push_back(tokens == 0 ? 0.0
                                 : static_cast<double>(static_cast<long double>(sum) / tokens));
  }
  return values;
}

TEST(ComputeTfIsfTest, ThreeSentenceExample) {
  FeatureRun run;
  FeatureRun::AddSentence("a#b#a");
  FeatureRun::AddSentence("b#c");
  FeatureRun::AddSentence("c");
  ComputeTfIsf(run.Lexicon(), {});

  const std::vector<double> values = TfIsfValues();
  EXPECT_EQ(values,
            (std::vector<double>{Expected({{2, 1}, {1, 2}}, 3, 3), Expected({{1, 2}, {1, 2}}, 2, 3),
                                 Expected({{1, 2}}, 1, 3)}));
  EXPECT_NEAR(values[0], 0.37678, 1e-5);
  EXPECT_NEAR(values[1], 0.17609, 1e-5);
  EXPECT_NEAR(values[2], 0.17609, 1e-5);
  EXPECT_EQ(SentenceWordList, nullptr);
  EXPECT_EQ(SentenceWordTail, nullptr);
}

// Quotients, logarithms and products are evaluated in extended precision, each product
// and each running sum stored as a double. Kept in double throughout, kept in extended
// throughout, or with the logarithm stored before the product, the first two values come
// out one unit in the last place off.
TEST(ComputeTfIsfTest, ExtendedEvaluationWithStoredProductsAndSums) {
  FeatureRun run;
  FeatureRun::AddSentence("a#a#a#b");  // tf 3 and 1, each word in 3 of 4 sentences
  FeatureRun::AddSentence("a#b");
  FeatureRun::AddSentence("a#b");
  FeatureRun::AddSentence("c");
  ComputeTfIsf(run.Lexicon(), {});
  EXPECT_EQ(TfIsfValues(), (std::vector<double>{0x1.ffbfc2bbc7804p-4, 0x1.ffbfc2bbc7803p-4,
                                                0x1.ffbfc2bbc7803p-4, Expected({{1, 1}}, 1, 4)}));
  EXPECT_EQ(TfIsfValues()[0], Expected({{3, 3}, {1, 3}}, 4, 4));
}

TEST(ComputeTfIsfTest, RepeatedWordRaisesTfAndTokenCountAlike) {
  FeatureRun run;
  frase* repeated = FeatureRun::AddSentence("a#a");
  for (int i = 0; i < 9; ++i) FeatureRun::AddSentence("b#c");
  ComputeTfIsf(run.Lexicon(), {});
  EXPECT_EQ(repeated->tfIsf, Expected({{2, 1}}, 2, 10));
  EXPECT_DOUBLE_EQ(repeated->tfIsf, 1.0);
}

TEST(ComputeTfIsfTest, TokensAndStopWordsCountAsTheyStand) {
  FeatureRun run("dogs\tdog\n", "the\nof\n");
  // "The#of#the", "Dogs#bark#", "The#dog#barks": the lexicon makes dogs and dog one word,
  // the final '#' changes nothing, and stop words count like any other word.
  run.Split("The of the. Dogs bark . The dog barks.");
  ComputeTfIsf(run.Lexicon(), {});
  EXPECT_EQ(TfIsfValues(),
            (std::vector<double>{Expected({{2, 2}, {1, 1}}, 3, 3), Expected({{1, 2}, {1, 1}}, 2, 3),
                                 Expected({{1, 2}, {1, 2}, {1, 1}}, 3, 3)}));
  EXPECT_GT(TfIsfValues()[0], 0.0);
}

TEST(ComputeTfIsfTest, EqualsTheNaiveComputation) {
  FeatureRun run("ran\trun\nruns\trun\n", "a\n");
  run.Split(
      "A dog ran. A dog runs far, far away!! (Nothing) here...\r\n"
      "It ran ( a ) lot . Away it ran? Then: a dog, a cat; a run.");
  const std::vector<double> naive = NaiveTfIsf(run.Lexicon());
  ComputeTfIsf(run.Lexicon(), {});
  EXPECT_EQ(TfIsfValues(), naive);
}

TEST(ComputeTfIsfTest, DegenerateTextsGiveZeroWithoutDivisionError) {
  const struct {
    const char* name;
    std::string text;
    std::vector<double> values;
  } cases[] = {
      {"one sentence", "Alpha beta alpha.", {0.0}},
      {"terminators only", "!!!", {0.0, 0.0, 0.0}},
      {"every sentence shares every word", "Big dog. Dog big! Big dog big?", {0.0, 0.0, 0.0}},
      {"no sentence", "no end here", {}},
  };
  for (const auto& c : cases) {
    FeatureRun run;
    run.Split(c.text);
    std::feclearexcept(FE_ALL_EXCEPT);
    ComputeTfIsf(run.Lexicon(), {});
    EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID)) << c.name;
    EXPECT_EQ(TfIsfValues(), c.values) << c.name;
  }
}

TEST(ComputeTfIsfTest, EmptySentencesCountInN) {
  FeatureRun run;
  run.Split("Alpha beta! ! Alpha.");  // "Alpha#beta", "", "Alpha": N = 3
  ComputeTfIsf(run.Lexicon(), {});
  EXPECT_EQ(TfIsfValues(),
            (std::vector<double>{Expected({{1, 2}, {1, 1}}, 2, 3), 0.0, Expected({{1, 2}}, 1, 3)}));
}

}  // namespace
}  // namespace analysis
