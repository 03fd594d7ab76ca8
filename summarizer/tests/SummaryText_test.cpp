#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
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
  // No temporary file is left, neither at its name nor under a name of the run's own.
  bool FolderIsEmpty() const { return std::filesystem::is_empty(dir_.Path()); }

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
  const int result = fixtures::RunInChild(
      [&] {
        platform::IgnoreWriteSignals();
        const std::string message =
            coretest::ErrorMessage<platform::EInOutError>([&] { summarizer::ShowSummary(memo_); });
        int result = 0;
        if (message != "Disk full") result |= 4;
        if (!FolderIsEmpty()) result |= 8;
        if (memo_.Text() != "earlier summary") result |= 16;
        return result;
      },
      4096);
  EXPECT_EQ(result, 0) << "4: wrong error, 8: file left, 16: memo changed; 128 + n: signal n";
  EXPECT_TRUE(FolderIsEmpty());
}

// What stands at "_sum_temp.txt" in a folder that every user may write, sticky or not: the
// run never writes into it or through it, never gives a byte of the summary to a file that
// another user owns or can read, and leaves no file of its own behind. Another user's
// regular file may be replaced where the folder lets us; the rest is "File access denied".
TEST_F(SummaryTextTest, WhatStandsAtTheTemporaryName) {
  alarm(60);  // a write into a named pipe would wait for ever
  const bool root = geteuid() == 0;
  const uid_t other = root ? 65534 : geteuid();
  const char* kName = "_sum_temp.txt";
  const char* kPlanted = "planted by another user";
  struct Case {
    const char* what;
    bool needsRoot;     // only root can give a file to another user
    bool needsNonRoot;  // permission bits do not bind root
    std::function<void()> make;
    bool refused;  // else replaced, or refused where the folder does not let us replace
    bool mayBeRefused;
  };
  const Case cases[] = {
      {"another user's 0666 file", true, false,
       [&] {
         fixtures::WriteFile(kName, kPlanted);
         chmod(kName, 0666);
         (void)!chown(kName, other, other);
       },
       false, true},
      {"another user's file with a second name the planter keeps", true, false,
       [&] {
         fixtures::WriteFile(kName, kPlanted);
         chmod(kName, 0666);
         (void)!chown(kName, other, other);
         (void)!link(kName, "planter's name");
       },
       false, true},
      {"named pipe", false, false,
       [&] {
         mkfifo(kName, 0666);
         (void)!chown(kName, other, other);
       },
       true, false},
      {"symbolic link", false, false,
       [&] {
         fixtures::WriteFile("planter's name", kPlanted);
         chmod("planter's name", 0666);
         (void)!chown("planter's name", other, other);
         (void)!symlink("planter's name", kName);
         (void)!lchown(kName, other, other);
       },
       true, false},
      {"read-only file of the user's own", false, true,
       [&] {
         fixtures::WriteFile(kName, "earlier");
         chmod(kName, 0444);
       },
       true, false},
      {"earlier file of the user's own", false, false,
       [&] { fixtures::WriteFile(kName, "earlier\r\n"); }, false, false},
  };
  Build({{"Short#one", false, true}});
  for (mode_t folderMode : {01777, 0777}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (folderMode & 01000 ? ", sticky" : ", not sticky"));
      if ((c.needsRoot && !root) || (c.needsNonRoot && root)) continue;
      fixtures::TempDir shared;
      ASSERT_EQ(chmod(shared.Path().c_str(), folderMode), 0);
      coretest::CurrentDir cwd(shared.Path());
      c.make();
      struct stat before;
      ASSERT_EQ(lstat(kName, &before), 0);
      // The planter keeps the file open, as someone waiting to read it would.
      const int planterView = S_ISREG(before.st_mode) ? open(kName, O_RDONLY) : -1;
      memo_.SetText("earlier summary");

      const std::string message =
          coretest::ErrorMessage<platform::EInOutError>([&] { summarizer::ShowSummary(memo_); });
      if (c.refused || (c.mayBeRefused && message != "no error")) {
        EXPECT_EQ(message, "File access denied");
        EXPECT_EQ(memo_.Text(), "earlier summary");
        struct stat after;
        ASSERT_EQ(lstat(kName, &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
      } else {
        EXPECT_EQ(message, "no error");
        EXPECT_EQ(memo_.Text(), "\tShort one. ");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(kName)));
      }
      if (planterView >= 0) {
        char bytes[64] = {};
        EXPECT_GE(pread(planterView, bytes, sizeof bytes - 1, 0), 0);
        EXPECT_EQ(std::string(bytes).find("Short"), std::string::npos);
        close(planterView);
      }
      if (std::filesystem::exists("planter's name")) {
        EXPECT_EQ(fixtures::ReadFile("planter's name"), kPlanted);
      }
      // Nothing of the run is left: no file of its own beside the name.
      for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string file = entry.path().filename();
        EXPECT_TRUE(file == kName || file == "planter's name") << file;
      }
      std::filesystem::remove(kName);
    }
  }
  alarm(0);
}

// Two processes summarizing two texts in one folder at the same time: each always shows its
// own text's summary. When the tests run as root, the second process is another user, in a
// world-writable folder without the sticky bit, where each may replace the other's file.
TEST_F(SummaryTextTest, TwoRunsInOneFolderKeepTheirOwnSummaries) {
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chmod(dir_.Path().c_str(), 0777), 0);
  }
  // Both start together, when the parent closes the pipe.
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  const auto summarizeOften = [&](const char* sentence, uid_t user) {
    return [&, sentence, user] {
      if (user != geteuid() && (setgid(user) != 0 || setuid(user) != 0)) return 100;
      close(start[1]);
      char byte;
      if (read(start[0], &byte, 1) != 0) return 101;
      Build({{sentence, true, true}, {"and#a#second#sentence", false, true}});
      std::string expected = std::string("\t") + sentence + ". \r\n\tand a second sentence. ";
      std::replace(expected.begin(), expected.end(), '#', ' ');
      int wrong = 0;
      for (int run = 0; run < 200; ++run) {
        memo_.SetText("");
        try {
          summarizer::ShowSummary(memo_);
        } catch (const platform::Exception&) {
          ++wrong;
          continue;
        }
        if (memo_.Text() != expected) ++wrong;
      }
      return std::min(wrong, 99);
    };
  };
  const pid_t first = fixtures::StartChild(summarizeOften("First#text#here", geteuid()));
  const pid_t second =
      fixtures::StartChild(summarizeOften("Second#text#there", root ? 65534 : geteuid()));
  close(start[0]);
  close(start[1]);
  EXPECT_EQ(fixtures::WaitForChild(first), 0) << "runs that failed or showed the other summary";
  EXPECT_EQ(fixtures::WaitForChild(second), 0) << "runs that failed or showed the other summary";
  EXPECT_TRUE(FolderIsEmpty());
}

}  // namespace
