/*
 * Tests ExecuteRun, which splits a text into sentences and writes one training-case line per
 * sentence to the case file, each ending with the matching entry from the class file. The fixture
 * gives every test a temporary directory, opened lexical tables and settings that tick only the
 * first feature box and place the class and case files in that directory. Tests then vary the
 * text, class file, output format, ticked boxes or case path, and check refusals, file contents,
 * progress notifications and that the global sentence and word lists are empty afterwards.
 */
#include "trainingcases/ExecuteRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>

#include "analysis/Analysis.h"
#include "platform/Errors.h"
#include "platform/tests/TestFixtures.h"

namespace {

class ExecuteRunTest : public ::testing::Test {
 protected:
  ExecuteRunTest() : tables_("", "", "") {
    lexical_.Open();
    // Only box 1 is ticked by default; the gating test overwrites all eight entries before each
    // run.
    settings_.selection.feature[0] = true;
    settings_.classPath = dir_.File("classes.txt");
    settings_.casePath = dir_.File("cases.txt");
  }

  fixtures::TempDir dir_;
  fixtures::LexicalFixture tables_;
  analysis::LexicalTables lexical_;
  trainingcases::RunSettings settings_;
};

TEST_F(ExecuteRunTest, TextWithoutSentencesIsRefusedBeforeAnyFileIsOpened) {
  // The case file is filled beforehand so that an unchanged result proves it was never opened for
  // writing.
  fixtures::WriteFile(settings_.casePath, "earlier\r\n");
  // No class file at all: the refusal comes before the writer would open it.
  int notifications = 0;
  try {
    trainingcases::ExecuteRun("", lexical_, settings_, [&] { ++notifications; });
    ADD_FAILURE() << "no error raised";
  } catch (const platform::Exception& error) {
    EXPECT_STREQ(error.what(), trainingcases::kNoSentenceMessage);
  }
  EXPECT_EQ(fixtures::ReadFile(settings_.casePath), "earlier\r\n");
  EXPECT_EQ(analysis::SentenceList, nullptr);
}

TEST_F(ExecuteRunTest, FailedRunFreesItsLists) {
  // The fixture's class file is never written in this test, so the run raises EInOutError, and the
  // lists must still be released.
  EXPECT_THROW(trainingcases::ExecuteRun("One sentence. Two sentences.", lexical_, settings_, {}),
               platform::EInOutError);
  EXPECT_EQ(analysis::SentenceList, nullptr);
  EXPECT_EQ(analysis::WordList, nullptr);
}

TEST_F(ExecuteRunTest, WritesOneCasePerSentence) {
  fixtures::WriteFile(settings_.classPath, "1 2 ");
  // Both formats read the same class file: the Quinlan form separates values with ", " and ends
  // each line with ".", the plain form uses a space, and both end lines with CR LF.
  for (bool quinlan : {false, true}) {
    settings_.quinlanFormat = quinlan;
    trainingcases::ExecuteRun("One sentence here. Two.", lexical_, settings_, {});
    EXPECT_EQ(fixtures::ReadFile(settings_.casePath),
              quinlan ? "4, 1.\r\n1, 2.\r\n" : "4 1\r\n1 2\r\n");
    // Checked on every pass, so the second run starts from cleared lists.
    EXPECT_EQ(analysis::SentenceList, nullptr);
  }
}

// Which feature steps a selection runs: each ticked box's steps, as in the window's
// gate table, observed through the number of progress notifications, which every step
// gives at least once per sentence.
TEST_F(ExecuteRunTest, TickedBoxesGateTheFeatureSteps) {
  enum Step { kWeights, kTfIsf, kGist, kKeywords, kLocations, kCues };
  struct Case {
    const char* name;
    std::set<int> boxes;
    std::set<Step> steps;
  };
  const Case cases[] = {
      {"none", {}, {}},
      {"size", {1}, {}},
      {"location in text", {2}, {kLocations}},
      {"location in paragraph", {3}, {kLocations}},
      {"keywords", {4}, {kKeywords}},
      {"gist words", {5}, {kWeights, kGist}},
      {"weight", {6}, {kWeights}},
      {"TF-ISF", {7}, {kTfIsf}},
      {"cue phrases", {8}, {kCues}},
      {"all", {1, 2, 3, 4, 5, 6, 7, 8}, {kWeights, kTfIsf, kGist, kKeywords, kLocations, kCues}},
  };
  // Two CR LF lines of two sentences each give four sentences, hence four case lines and the four
  // classes in the class file.
  const std::string text = "Alpha beta gamma. Beta delta.\r\nGamma alpha epsilon zeta. Eta.";
  fixtures::WriteFile(settings_.classPath, "1 2 3 4 ");
  auto& t = lexical_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int expected = 0;
    // The expected count comes from running the same analysis calls directly with a counting
    // callback.
    const analysis::ProgressNotify count = [&] { ++expected; };
    {
      // The inner block ends this run's analysis state before ExecuteRun starts its own.
      analysis::AnalysisRun run;
      // Splitting notifies too, and ExecuteRun also splits, so these calls are counted in both
      // totals.
      analysis::SplitSentences(text, t.Table1, count);
      analysis::ApplyStoplist(t.Table2);
      const std::function<void()> steps[] = {
          [&] { analysis::ComputeSentenceWeights(t.Table1, count); },
          [&] { analysis::ComputeTfIsf(t.Table1, count); },
          [&] { analysis::MarkGistWords(t.Table1, t.Table2, count); },
          [&] { analysis::MarkKeywords(t.Table1, count); },
          [&] { analysis::MarkLocations(count); },
          [&] { analysis::MarkCuePhrases(t.Table1, t.Table3, count); },
      };
      // Step values index the steps array in declaration order, so each selected step runs in the
      // same order it is listed.
      for (int step = kWeights; step <= kCues; ++step) {
        if (c.steps.count(static_cast<Step>(step))) steps[step]();
      }
      expected += 4;  // one per written line
    }
    // Box n maps to feature[n - 1], and every entry is rewritten so a previous case's boxes do not
    // carry over.
    for (int box = 1; box <= 8; ++box) settings_.selection.feature[box - 1] = c.boxes.count(box);
    int notifications = 0;
    trainingcases::ExecuteRun(text, lexical_, settings_, [&] { ++notifications; });
    EXPECT_EQ(notifications, expected);
  }
}

// A case file that is the text or the class file, under any name, is refused before
// anything is written, and both files keep every byte.
TEST_F(ExecuteRunTest, CaseFileThatIsAnInputIsRefused) {
  const std::string text = "One sentence here. Two.";
  settings_.textPath = dir_.File("text.txt");
  struct Input {
    const char* what;
    std::string path;
  };
  const Input inputs[] = {{"text file", settings_.textPath}, {"class file", settings_.classPath}};
  struct Spelling {
    const char* name;
    // Returns the path to use as the case file, or an empty string when creating the link fails,
    // which stops the loop at the assertion below.
    std::string (*make)(const std::string& path, const std::string& other);
  };
  const Spelling spellings[] = {
      {"same name", [](const std::string& path, const std::string&) { return path; }},
      {"./ form",
       [](const std::string& path, const std::string&) {
         const size_t slash = path.rfind('/');
         // For example "/d/text.txt" becomes "/d/./text.txt", a different spelling of the same
         // file.
         return path.substr(0, slash) + "/./" + path.substr(slash + 1);
       }},
      {"symbolic link",
       [](const std::string& path, const std::string& other) {
         return symlink(path.c_str(), other.c_str()) == 0 ? other : std::string();
       }},
      {"hard link",
       [](const std::string& path, const std::string& other) {
         return link(path.c_str(), other.c_str()) == 0 ? other : std::string();
       }},
  };
  for (const Input& input : inputs) {
    for (const Spelling& spelling : spellings) {
      SCOPED_TRACE(std::string(input.what) + ", " + spelling.name);
      fixtures::WriteFile(settings_.textPath, text);
      fixtures::WriteFile(settings_.classPath, "1 2 ");
      const std::string other = dir_.File("cases-link.txt");
      // Removes the previous iteration's link, since symlink and link fail when the name already
      // exists.
      unlink(other.c_str());
      settings_.casePath = spelling.make(input.path, other);
      ASSERT_FALSE(settings_.casePath.empty());
      for (bool quinlan : {false, true}) {
        settings_.quinlanFormat = quinlan;
        try {
          trainingcases::ExecuteRun(text, lexical_, settings_, {});
          ADD_FAILURE() << "no error raised";
        } catch (const platform::Exception& error) {
          // The message names the kind of input and the case path exactly as it was given.
          EXPECT_EQ(error.what(),
                    std::string("The ") + input.what +
                        " and the file for the training cases are the same: " + settings_.casePath);
        }
        EXPECT_EQ(fixtures::ReadFile(settings_.textPath), text);
        EXPECT_EQ(fixtures::ReadFile(settings_.classPath), "1 2 ");
      }
    }
  }
  // Through a link to another file the cases are written where the link leads.
  settings_.casePath = dir_.File("cases-link.txt");
  unlink(settings_.casePath.c_str());
  // A link to a file that is neither input is accepted, unlike the links above.
  ASSERT_EQ(symlink(dir_.File("cases.txt").c_str(), settings_.casePath.c_str()), 0);
  settings_.quinlanFormat = false;
  trainingcases::ExecuteRun(text, lexical_, settings_, {});
  // The output matches the plain format in WritesOneCasePerSentence, written to the link's target.
  EXPECT_EQ(fixtures::ReadFile(dir_.File("cases.txt")), "4 1\r\n1 2\r\n");
}

}  // namespace
