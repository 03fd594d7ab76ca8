#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/AnalysisLists.h"
#include "platform/Errors.h"
#include "platform/tests/TestFixtures.h"
#include "summarizer/SummarizerCore.h"
#include "summarizer/tests/CoreTestSupport.h"

namespace {

class DebugReportTest : public ::testing::Test {
 protected:
  void SetUp() override { summarizer::ReportPath = dir_.File("debug.txt"); }
  void TearDown() override { summarizer::ReportPath = summarizer::DefaultReportPath(); }

  static void AddWord(const std::string& word, double frequency) {
    analysis::CountWord(word);
    analysis::FindWord(word)->frequency = frequency;
  }

  // Keywords and stop words at 0, an empty word, the float examples; two sentences.
  static void BuildRun() {
    summarizer::TextSize = 21;
    summarizer::SummarySize = 12;
    using analysis::AppendWordEntry;
    AppendWordEntry(analysis::KeywordList, analysis::KeywordTail, "chuva");
    AppendWordEntry(analysis::KeywordList, analysis::KeywordTail, "rio");
    for (const char* w : {"rio", "subiu", "rio"})
      AppendWordEntry(analysis::GistWordList, analysis::GistWordTail, w);
    AddWord("chuva", 0);
    AddWord("rio", 0);
    AddWord("de", 0);
    AddWord("", 1);
    AddWord("a\xE7\xE3o", 3);
    AddWord("vinte", 20);
    AddWord("meio", 0.5);
    AddWord("ter\xE7o", 7.0 / 3);
    AddWord("m\xEDnimo", 0.0001);
    AddWord("menor", 0.00005);
    AddWord("fra\xE7\xE3o", 1.0 / 30000);

    analysis::frase& first = coretest::AddSentence("x", 9);
    first.textLocation = "begin";
    first.paragraphLocation = "middle";
    first.hasKeyword = 1;
    first.weight = 1.8;
    first.tfIsf = 0.0625;
    first.mapClass = 1.0;
    analysis::frase& second = coretest::AddSentence("", 0);  // locations never computed
    second.hasKeyword = 2;                                   // only 1 counts as set
    second.hasGistWord = 1;
    second.tfIsf = 0.00005;
    second.hasCuePhrase = 1;
    second.mapClass = 2.5;
  }

  // The expected report with '~' standing for the decimal separator.
  static std::string Expected(char separator) {
    std::string text =
        "Text size: 21\r\n"
        "Summary size: 12\r\n"
        "\r\n"
        "Keywords: chuva rio \r\n"
        "\r\n"
        "Gistwords: rio subiu rio \r\n"
        "\r\n"
        "Words frequency:\r\n"
        "\r\n"
        "chuva: 0\r\n"
        "rio: 0\r\n"
        "de: 0\r\n"
        ": 1\r\n"
        "a\xE7\xE3o: 3\r\n"
        "vinte: 20\r\n"
        "meio: 0~5\r\n"
        "ter\xE7o: 2~33333333333333\r\n"
        "m\xEDnimo: 0~0001\r\n"
        "menor: 5E-5\r\n"
        "fra\xE7\xE3o: 3~33333333333333E-5\r\n"
        "\r\n"
        "Sentences:\r\n"
        "\r\n"
        "9 begin middle True False 1~8 0~0625 False 1\r\n"
        "0   False True 0 5E-5 True 2~5\r\n";
    std::replace(text.begin(), text.end(), '~', separator);
    return text;
  }

  analysis::AnalysisRun run_;
  fixtures::TempDir dir_;
};

TEST_F(DebugReportTest, LayoutInBothSeparators) {
  BuildRun();
  for (char separator : {',', '.'}) {
    SCOPED_TRACE(std::string("separator ") + separator);
    coretest::DecimalSeparator regional(separator);
    // A longer earlier report is replaced completely.
    fixtures::WriteFile(summarizer::ReportPath, std::string(5000, 'x'));
    summarizer::WriteDebugReport();
    EXPECT_EQ(fixtures::ReadFile(summarizer::ReportPath), Expected(separator));
  }
}

TEST_F(DebugReportTest, EmptyRun) {
  summarizer::TextSize = 0;
  summarizer::SummarySize = 0;
  summarizer::WriteDebugReport();
  EXPECT_EQ(fixtures::ReadFile(summarizer::ReportPath),
            "Text size: 0\r\nSummary size: 0\r\n\r\nKeywords: \r\n\r\nGistwords: \r\n\r\n"
            "Words frequency:\r\n\r\n\r\nSentences:\r\n\r\n");
}

// The fixed path lies in a folder that every user may write: a link planted there must
// not make the program overwrite the file it points to.
TEST_F(DebugReportTest, RefusesASymbolicLink) {
  const std::string victim = dir_.File("someone-elses-file");
  fixtures::WriteFile(victim, "precious");
  ASSERT_EQ(symlink(victim.c_str(), summarizer::ReportPath.c_str()), 0);
  EXPECT_EQ(coretest::ErrorMessage<platform::EInOutError>(summarizer::WriteDebugReport),
            "File access denied");
  EXPECT_EQ(fixtures::ReadFile(victim), "precious");
}

// The report holds the text's sentences: a new one, or an earlier one of the user's own, is
// readable and writable by its owner only.
TEST_F(DebugReportTest, ReportIsPrivate) {
  const mode_t mask = umask(022);
  summarizer::WriteDebugReport();
  struct stat info;
  ASSERT_EQ(stat(summarizer::ReportPath.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  ASSERT_EQ(chmod(summarizer::ReportPath.c_str(), 0644), 0);
  summarizer::WriteDebugReport();
  ASSERT_EQ(stat(summarizer::ReportPath.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  umask(mask);
}

// What another user left at the fixed path is refused and left alone: a named pipe whose
// reader never reads (which would freeze the run) and, where the tests can make one, a file
// of theirs (which they could read afterwards).
TEST_F(DebugReportTest, RefusesWhatAnotherUserLeft) {
  alarm(60);
  ASSERT_EQ(mkfifo(summarizer::ReportPath.c_str(), 0666), 0);
  const int reader = open(summarizer::ReportPath.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(coretest::ErrorMessage<platform::EInOutError>(summarizer::WriteDebugReport),
            "File access denied");
  close(reader);
  unlink(summarizer::ReportPath.c_str());
  alarm(0);

  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  // In a sticky folder the kernel refuses the open already; without the sticky bit only the
  // program's own check does.
  for (mode_t folderMode : {01777, 0777}) {
    SCOPED_TRACE(folderMode & 01000 ? "sticky folder" : "folder without the sticky bit");
    ASSERT_EQ(chmod(dir_.Path().c_str(), folderMode), 0);
    fixtures::WriteFile(summarizer::ReportPath, "their report");
    ASSERT_EQ(chmod(summarizer::ReportPath.c_str(), 0666), 0);
    ASSERT_EQ(chown(summarizer::ReportPath.c_str(), 65534, 65534), 0);
    EXPECT_EQ(coretest::ErrorMessage<platform::EInOutError>(summarizer::WriteDebugReport),
              "File access denied");
    EXPECT_EQ(fixtures::ReadFile(summarizer::ReportPath), "their report");
    unlink(summarizer::ReportPath.c_str());
  }
}

// Every user has a report path of their own in the shared folder, so that one user's report
// never locks another out.
TEST_F(DebugReportTest, ReportPathPerUser) {
  EXPECT_EQ(summarizer::DefaultReportPath(), "/tmp/debug-" + std::to_string(geteuid()) + ".txt");
  if (geteuid() != 0) GTEST_SKIP() << "only root can become another user";
  const std::string expected = "/tmp/debug-65534.txt";
  EXPECT_EQ(fixtures::RunInChild([&] {
              if (setgid(65534) != 0 || setuid(65534) != 0) return 2;
              return summarizer::DefaultReportPath() == expected ? 0 : 1;
            }),
            0);
}

TEST_F(DebugReportTest, FileErrors) {
  summarizer::ReportPath = dir_.File("no-such-folder/debug.txt");
  EXPECT_EQ(coretest::ErrorMessage<platform::EInOutError>(summarizer::WriteDebugReport),
            "Invalid filename");

  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not bind root";
  summarizer::ReportPath = dir_.File("debug.txt");
  fixtures::WriteFile(summarizer::ReportPath, "earlier report");
  ASSERT_EQ(chmod(summarizer::ReportPath.c_str(), 0444), 0);
  EXPECT_EQ(coretest::ErrorMessage<platform::EInOutError>(summarizer::WriteDebugReport),
            "File access denied");
  EXPECT_EQ(fixtures::ReadFile(summarizer::ReportPath), "earlier report");
}

}  // namespace
