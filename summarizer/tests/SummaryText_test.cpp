#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "analysis/AnalysisLists.h"
#include "platform/Errors.h"
#include "platform/Memo.h"
#include "platform/TextFile.h"
#include "platform/tests/TestFixtures.h"
#include "summarizer/SummarizerCore.h"
#include "summarizer/tests/CoreTestSupport.h"

namespace {

struct Sentence {
  const char* text;
  bool endsParagraph;
  bool selected;
};

class SummaryTextTest : public ::testing::Test {
 protected:
  void Build(const std::vector<Sentence>& sentences) {
    analysis::FreeAnalysis();
    for (const Sentence& s : sentences) {
      analysis::frase& f = coretest::AddSentence(s.text, 1);
      f.endsParagraph = s.endsParagraph;
      f.selected = s.selected;
    }
  }

  bool TempFileExists() const { return access(dir_.File("_sum_temp.txt").c_str(), F_OK) == 0; }

  analysis::AnalysisRun run_;
  fixtures::TempDir dir_;
  coretest::CurrentDir cwd_{dir_.Path()};
  platform::TextMemo memo_;
};

TEST_F(SummaryTextTest, ComposesParagraphsAndSentences) {
  // "Rain fell all night. The river rose fast!" / "Roads closed at dawn. Schools stayed
  // open." / "Buses ran late?", each line ended by CR LF.
  const std::vector<std::pair<const char*, bool>> text = {{"Rain#fell#all#night", false},
                                                          {"The#river#rose#fast", true},
                                                          {"Roads#closed#at#dawn", false},
                                                          {"Schools#stayed#open", true},
                                                          {"Buses#ran#late", true}};
  struct Case {
    const char* name;
    std::vector<bool> selected;
    std::string summary;
  };
  const std::vector<Case> cases = {
      {"2, 3 and 5",
       {false, true, true, false, true},
       "\tThe river rose fast. \r\n\tRoads closed at dawn. \r\n\tBuses ran late. "},
      {"3 and 4: a break before the first makes none",
       {false, false, true, true, false},
       "\tRoads closed at dawn. Schools stayed open. "},
      {"1 and 3: an unselected paragraph end between them",
       {true, false, true, false, false},
       "\tRain fell all night. \r\n\tRoads closed at dawn. "},
      {"one sentence", {false, false, false, false, true}, "\tBuses ran late. "},
      {"none", {false, false, false, false, false}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Sentence> sentences;
    for (size_t i = 0; i < text.size(); ++i)
      sentences.push_back({text[i].first, text[i].second, c.selected[i]});
    Build(sentences);
    memo_.SetText("old summary");
    summarizer::ShowSummary(memo_);
    EXPECT_EQ(memo_.Text(), c.summary);
    EXPECT_FALSE(TempFileExists());
  }
}

TEST_F(SummaryTextTest, SentenceBodies) {
  struct Case {
    const char* text;
    std::string summary;
  };
  const std::vector<Case> cases = {
      // A delimiter before the terminator ("The end .") leaves a closing '#'.
      {"The#end#", "\tThe end. "},
      {"He#said#'yes", "\tHe said 'yes. "},
      {"A#(#test#)", "\tA ( test ). "},
      {"\xC9#f\xE1"
       "cil#n\xE3o",
       "\t\xC9 f\xE1"
       "cil n\xE3o. "},
      {"x", "\tx. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Build({{c.text, false, true}});
    summarizer::ShowSummary(memo_);
    EXPECT_EQ(memo_.Text(), c.summary);
  }
}

TEST_F(SummaryTextTest, ReplacesAnEarlierTemporaryFile) {
  fixtures::WriteFile(dir_.File("_sum_temp.txt"), "left over from before\r\n");
  Build({{"Short#one", false, true}});
  summarizer::ShowSummary(memo_);
  EXPECT_EQ(memo_.Text(), "\tShort one. ");
  EXPECT_FALSE(TempFileExists());
}

// The memo is cleared only after the file has been written, so it keeps its text.
TEST_F(SummaryTextTest, UnwritableFileKeepsTheMemo) {
  Build({{"Short#one", false, true}});
  memo_.SetText("earlier summary");
  ASSERT_EQ(mkdir(dir_.File("_sum_temp.txt").c_str(), 0755), 0);
  EXPECT_EQ(coretest::ErrorMessage<platform::EInOutError>([&] { summarizer::ShowSummary(memo_); }),
            "File access denied");
  EXPECT_EQ(memo_.Text(), "earlier summary");
  rmdir(dir_.File("_sum_temp.txt").c_str());

  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not bind root";
  fixtures::TempDir readOnly;
  ASSERT_EQ(chmod(readOnly.Path().c_str(), 0555), 0);
  {
    coretest::CurrentDir cwd(readOnly.Path());
    EXPECT_EQ(
        coretest::ErrorMessage<platform::EInOutError>([&] { summarizer::ShowSummary(memo_); }),
        "File access denied");
  }
  chmod(readOnly.Path().c_str(), 0755);
  EXPECT_EQ(memo_.Text(), "earlier summary");
}

// A temporary file whose writing fails part-way (here at the file-size limit, as on a full
// disk) is removed, and the memo keeps its text. Tried in a child process, which alone
// takes the limit.
TEST_F(SummaryTextTest, FailedWriteLeavesNoTemporaryFile) {
  std::string longSentence;
  for (int i = 0; i < 20000; ++i) longSentence += "palavra#";
  Build({{"First#one", true, true}, {longSentence.c_str(), false, true}});
  memo_.SetText("earlier summary");
  const pid_t child = fork();
  if (child == 0) {
    platform::IgnoreWriteSignals();
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    const std::string message =
        coretest::ErrorMessage<platform::EInOutError>([&] { summarizer::ShowSummary(memo_); });
    int result = 0;
    if (message != "Disk full") result |= 4;
    if (TempFileExists()) result |= 8;
    if (memo_.Text() != "earlier summary") result |= 16;
    _exit(result);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "4: wrong error, 8: file left, 16: memo changed";
  EXPECT_FALSE(TempFileExists());
}

}  // namespace
