/*
 * Tests for MarkLocations and MarkCuePhrases. Each test builds a fresh FeatureRun and splits a
 * text into the global sentence list, or adds sentences by hand. It then runs one step with an
 * empty or counting notification and reads the labels or flags back off every sentence in list
 * order. A step given no sentences must leave the list null and never notify.
 */
#include "analysis/Locations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/tests/FeatureTestSupport.h"

namespace analysis {
namespace {

using featuretest::FeatureRun;
using Labels = std::vector<std::string>;
using Flags = std::vector<int>;

// The expected labels show two rules. The text's first sentence always gets textLocation "begin",
// even when it is the only sentence. The last sentence always gets paragraphLocation "end". A
// "\r\n" starts a new paragraph, and a final "\r\n" adds none. The empty sentence left by a lone
// "!" is labelled like any other.
TEST(MarkLocationsTest, LabelsByParagraph) {
  const struct {
    const char* name;
    std::string text;
    Labels textLocations;
    Labels paragraphLocations;
  } cases[] = {
      {"one sentence", "One.", {"begin"}, {"end"}},
      {"one paragraph of three",
       "One. Two. Three.",
       {"begin", "end", "end"},
       {"begin", "middle", "end"}},
      {"two paragraphs of two",
       "One. Two.\r\nThree. Four.",
       {"begin", "begin", "end", "end"},
       {"begin", "end", "begin", "end"}},
      {"three paragraphs of two",
       "A. B.\r\nC. D.\r\nE. F.",
       {"begin", "begin", "middle", "middle", "end", "end"},
       {"begin", "end", "begin", "end", "begin", "end"}},
      {"each sentence on a line",
       "One.\r\nTwo.\r\nThree.",
       {"begin", "middle", "end"},
       {"begin", "begin", "end"}},
      {"paragraph of one, then of two",
       "One.\r\nTwo. Three.",
       {"begin", "end", "end"},
       {"begin", "begin", "end"}},
      {"final line break",
       "One. Two.\r\nThree. Four.\r\n",
       {"begin", "begin", "end", "end"},
       {"begin", "end", "begin", "end"}},
      {"sentence without words",
       "One. ! Two.",
       {"begin", "end", "end"},
       {"begin", "middle", "end"}},
  };
  // Every case gets its own FeatureRun, so the sentences of one case never reach the next.
  for (const auto& c : cases) {
    FeatureRun run;
    run.Split(c.text);
    MarkLocations({});
    Labels textLocations, paragraphLocations;
    // Labels are gathered in list order, so the expected vectors read in text order.
    for (const frase* s : FeatureRun::Sentences()) {
      textLocations.push_back(s->textLocation);
      paragraphLocations.push_back(s->paragraphLocation);
    }
    EXPECT_EQ(textLocations, c.textLocations) << c.name;
    EXPECT_EQ(paragraphLocations, c.paragraphLocations) << c.name;
  }
}

// The text has no terminator, so the split makes no sentence and MarkLocations has nothing to walk
// or report.
TEST(MarkLocationsTest, EmptySentenceListDoesNothing) {
  FeatureRun run;
  run.Split("no end here");
  featuretest::Counter counter;
  MarkLocations(counter.Notify());
  EXPECT_EQ(SentenceList, nullptr);
  EXPECT_EQ(counter.calls, 0);
}

// Reads hasCuePhrase off every sentence in list order, for comparison with an expected vector.
Flags CueFlags() {
  Flags flags;
  for (const frase* s : FeatureRun::Sentences()) flags.push_back(s->hasCuePhrase);
  return flags;
}

// A cue word matches a token exactly, after the token's lower-casing and lexicon mapping;
// "boom" has a null canonical form, so looking it up raises.
constexpr const char* kLexicon =
    "disse\tdizer\n"
    "boom\t\\N\n";
// The table holds a capitalised cue, a two-word cue, a null row and a canonical form. These show
// that matching is against single lower-cased, mapped tokens.
constexpr const char* kCues =
    "por\xE9m\n"  // porém
    "Contudo\n"
    "por isso\n"
    "\\N\n"
    "dizer\n";

// Expected flags, sentence by sentence. "Porém" lower-cases to the cue and gives 1. "Contudo"
// never equals the lower-cased token, and "por isso" spans two tokens, so both give 0. "disse"
// maps to "dizer" and gives 1. The empty sentence and "Nada mais" give 0. The added sentence gives
// 1.
TEST(MarkCuePhrasesTest, MarksSentencesHoldingACueWord) {
  FeatureRun run(kLexicon, "", kCues);
  run.Split("Por\xC9m chegou. Contudo saiu. Por isso ficou. Ele disse algo. ! Nada mais.");
  // The added sentence ends in "boom", whose lookup raises, so the test passes only if the walk
  // stops at the matching cue.
  FeatureRun::AddSentence("nada#por\xE9m#boom");
  MarkCuePhrases(run.Lexicon(), run.Cues(), {});
  EXPECT_EQ(CueFlags(), (Flags{1, 0, 0, 1, 0, 0, 1}));
}

// The default FeatureRun has an empty cue table, so no sentence can match.
TEST(MarkCuePhrasesTest, EmptyTableMarksNothing) {
  FeatureRun run;
  run.Split("Alpha beta. Gamma.");
  MarkCuePhrases(run.Lexicon(), run.Cues(), {});
  EXPECT_EQ(CueFlags(), (Flags{0, 0}));
}

// No Split here, so the sentence list is empty even though the cue table is filled.
TEST(MarkCuePhrasesTest, EmptySentenceListDoesNothing) {
  FeatureRun run("", "", kCues);
  featuretest::Counter counter;
  MarkCuePhrases(run.Lexicon(), run.Cues(), counter.Notify());
  EXPECT_EQ(counter.calls, 0);
}

}  // namespace
}  // namespace analysis
