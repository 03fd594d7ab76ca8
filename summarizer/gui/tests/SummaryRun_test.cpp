// "&Summarize": the run from the "Source Text" window into the "Summary" window, and
// what the window shows after a run that fails.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QMdiArea>
#include <QtTest>
#include <filesystem>

#include "analysis/AnalysisLists.h"
#include "summarizer/gui/tests/QuilletSession.h"

using fixtures::QuilletSession;
using summarizer::Form1;
using summarizer::Form2;

namespace {

// The main window as the user finds it between runs.
void VerifyIdle(const QuilletSession& quillet) {
  // QVERIFY here returns only from this helper; the failure is still recorded against the calling
  // slot.
  QVERIFY(quillet.form->isEnabled());
  QCOMPARE(quillet.form->windowTitle(), QString("Quillet"));
  // Both analysis lists must be freed by the end of every run, whether it succeeded or failed.
  QVERIFY(analysis::SentenceList == nullptr);
  QVERIFY(analysis::WordList == nullptr);
}

}  // namespace

class SummaryRunTest : public QObject {
  Q_OBJECT

 private slots:
  // One row has no file opened yet; the other opens a file and then triggers FileMenu2, which the
  // row calls "after closing".
  void DoesNothingWithoutSourceText_data() {
    QTest::addColumn<bool>("closedBefore");
    QTest::newRow("after start-up") << false;
    QTest::newRow("after closing") << true;
  }
  void DoesNothingWithoutSourceText() {
    QFETCH(bool, closedBefore);
    QuilletSession quillet;
    if (closedBefore) {
      quillet.OpenText(fixtures::kSampleText);
      quillet.form->FileMenu2->trigger();
    }
    // A run depends on an open file, not on the window's text. With none, the typed text is
    // ignored: no message, the summary is untouched and no report is written.
    Form1->Memo1->SetText(fixtures::kSampleText);  // typed, no file open
    Form2->Memo1->SetText("untouched");
    quillet.Summarize();
    QCOMPARE(quillet.dialogs.messages, std::vector<std::string>{});
    QCOMPARE(quillet.Summary(), std::string("untouched"));
    QVERIFY(!std::filesystem::exists(quillet.ReportFile()));
  }

  void SummarizesAndShowsDoneOnceIdle() {
    QuilletSession quillet;
    const std::string path = quillet.OpenText(fixtures::kSampleText);
    quillet.form->FixedRateItems[2]->trigger();
    bool checked = false;
    quillet.dialogs.onMessage = [&](const std::string& text) {
      QCOMPARE(text, std::string("Done!"));
      QVERIFY(quillet.form->isEnabled());
      QCOMPARE(quillet.form->windowTitle(), QString("Quillet"));
      QCOMPARE(quillet.Summary(), std::string(fixtures::kSampleSummary));
      QCOMPARE(quillet.form->MdiArea->activeSubWindow(), Form1);  // not yet in front
      checked = true;
    };
    quillet.Summarize();
    QVERIFY(checked);
    QCOMPARE(quillet.dialogs.messages, std::vector<std::string>{"Done!"});
    QCOMPARE(quillet.form->MdiArea->activeSubWindow(), Form2);
    VerifyIdle(quillet);
    // Nothing the run reads is changed by it, and "_sum_temp.txt" is gone.
    QCOMPARE(summarizer::SourceFileName, path);
    QCOMPARE(quillet.SourceText(), std::string(fixtures::kSampleText));
    QCOMPARE(summarizer::CompressionRate, 0.2);
    QVERIFY(quillet.form->FixedRateItems[2]->isChecked());
    // The temporary summary file is made in the source file's folder (see the "temporary" row
    // below) and must be removed once the run ends.
    QVERIFY(!std::filesystem::exists(quillet.work.File(summarizer::kTempSummaryFileName)));
    const std::string report = fixtures::ReadFile(quillet.ReportFile());
    // The report's lines end in CRLF.
    QVERIFY2(report.starts_with("Text size: 18\r\nSummary size: "), report.c_str());
  }

  void RunsOnTheEditedText() {
    QuilletSession quillet;
    quillet.OpenText(fixtures::kSampleText);
    // The run reads the window's edited text, not the file that was opened.
    Form1->Memo1->SetText("Alpha beta. Gamma delta.");
    quillet.Summarize();
    QCOMPARE(quillet.Summary(), std::string("\tGamma delta. "));
  }

  // Running twice on the same input gives the same summary and report, and the second run
  // overwrites the summary the user edited.
  void TwoRunsGiveTheSameSummaryAndReport() {
    QuilletSession quillet;
    quillet.OpenText(fixtures::kSampleText);
    quillet.Summarize();
    const std::string summary = quillet.Summary();
    const std::string report = fixtures::ReadFile(quillet.ReportFile());
    Form2->Memo1->SetText("edited summary");
    quillet.Summarize();
    QCOMPARE(quillet.Summary(), summary);
    QCOMPARE(fixtures::ReadFile(quillet.ReportFile()), report);
    QCOMPARE(summary, std::string(fixtures::kSampleSummary));
  }

  void RateChosenAfterARunAffectsOnlyTheNext() {
    QuilletSession quillet;
    quillet.OpenText(fixtures::kSampleText);
    quillet.Summarize();
    // Picking 90% after a run leaves the shown summary alone; only the next run uses the new rate.
    quillet.form->FixedRateItems[9]->trigger();
    QCOMPARE(quillet.Summary(), std::string(fixtures::kSampleSummary));
    quillet.Summarize();
    QVERIFY(quillet.Summary() != fixtures::kSampleSummary);
  }

  // The source text vanishes after it was opened: the run uses the window's text.
  void RunsWhenTheFileIsGone() {
    QuilletSession quillet;
    const std::string path = quillet.OpenText(fixtures::kSampleText);
    // The file is deleted after it was opened; the run still succeeds from the window's copy of
    // the text.
    std::filesystem::remove(path);
    quillet.Summarize();
    QCOMPARE(quillet.dialogs.messages, std::vector<std::string>{"Done!"});
    QCOMPARE(quillet.Summary(), std::string(fixtures::kSampleSummary));
  }

  void RefusesATextWithoutSentence_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("emptied window") << QByteArray();
    QTest::newRow("no sentence end") << QByteArray("words without an end\r\nmore words");
  }
  void RefusesATextWithoutSentence() {
    QFETCH(QByteArray, text);
    QuilletSession quillet;
    quillet.OpenText(fixtures::kSampleText);
    quillet.Summarize();
    Form1->Memo1->SetText(text.toStdString());
    quillet.Summarize();
    // A text with no sentence is refused with a message. The previous summary and the window's
    // source text both stay as they were.
    QCOMPARE(quillet.dialogs.messages,
             (std::vector<std::string>{"Done!", "The source text has no sentence to summarize."}));
    VerifyIdle(quillet);
    QCOMPARE(quillet.Summary(), std::string(fixtures::kSampleSummary));
    QCOMPARE(quillet.SourceText(), text.toStdString());
  }

  // A run that fails part-way: its message once the window is idle again, both windows'
  // texts kept, and the next run works.
  void FailedRunLeavesTheWindowUsable_data() {
    // Rows: the report path turned into a folder, the temporary file's path in the source folder
    // taken by a folder, or the source folder made read-only.
    QTest::addColumn<QString>("blocked");
    QTest::newRow("report is a folder") << "report";
    QTest::newRow("temporary file is a folder") << "temporary";
    QTest::newRow("source folder read-only") << "read-only";
  }
  void FailedRunLeavesTheWindowUsable() {
    QFETCH(QString, blocked);
    QuilletSession quillet;
    fixtures::TempDir sourceFolder;
    const std::string source = sourceFolder.File("source.txt");
    fixtures::WriteFile(source, fixtures::kSampleText);
    // The source lies in its own folder, so the test can block that folder without touching the
    // session's work folder.
    quillet.Open(source);
    // The first run puts the sample summary in place, so the checks can show that the failing run
    // did not overwrite it.
    quillet.Summarize();
    Form1->Memo1->SetText("Alpha beta. Gamma delta.");

    std::filesystem::path block;
    if (blocked == "report") {
      block = quillet.ReportFile();
      std::filesystem::remove(block);
      std::filesystem::create_directory(block);
    } else if (blocked == "temporary") {
      block = sourceFolder.File(summarizer::kTempSummaryFileName);
      std::filesystem::create_directory(block);
    } else {
      // The superuser ignores permission bits, so mode 0555 would not block anything.
      if (geteuid() == 0) QSKIP("the superuser writes into a read-only folder");
      QVERIFY(chmod(sourceFolder.Path().c_str(), 0555) == 0);
    }
    bool idleWhenShown = false;
    // The handler records whether the window was already idle when the failure message appeared.
    quillet.dialogs.onMessage = [&](const std::string&) {
      idleWhenShown = quillet.form->isEnabled() && quillet.form->windowTitle() == "Quillet";
    };
    quillet.Summarize();
    // The first message is the earlier run's "Done!"; the second is the failure text, whose
    // wording is not fixed here.
    QCOMPARE(quillet.dialogs.messages.size(), size_t{2});
    QVERIFY(quillet.dialogs.messages[1] != "Done!");
    QVERIFY(!quillet.dialogs.messages[1].empty());
    QVERIFY(idleWhenShown);
    VerifyIdle(quillet);
    QCOMPARE(quillet.Summary(), std::string(fixtures::kSampleSummary));
    QCOMPARE(quillet.SourceText(), std::string("Alpha beta. Gamma delta."));

    // The blocks are undone; chmod back to 0755 is harmless in the rows that never changed the
    // mode. The retry must then summarize the edited text.
    if (!block.empty()) std::filesystem::remove(block);
    chmod(sourceFolder.Path().c_str(), 0755);
    quillet.Summarize();
    QCOMPARE(quillet.dialogs.messages.back(), std::string("Done!"));
    QCOMPARE(quillet.Summary(), std::string("\tGamma delta. "));
  }

  // Bytes that are no text: the window shows them, and a run either summarizes or tells.
  void BinarySourceText() {
    QuilletSession quillet;
    std::string bytes;
    // Multiplying by 7 permutes the values 0–255 because 7 is odd, and adding the round keeps each
    // round a permutation. The 64 rounds therefore give 16,384 bytes with every byte value, 0
    // included, appearing 64 times.
    for (int round = 0; round < 64; ++round)
      for (int c = 0; c < 256; ++c) bytes += static_cast<char>((c * 7 + round) % 256);
    quillet.OpenText(bytes, "binary.dat");
    // The window shows the bytes with their line breaks normalised, nothing else changed.
    QCOMPARE(quillet.SourceText(), platform::NormalizeLineBreaks(bytes));
    quillet.Summarize();
    // Exactly one message appears, either "Done!" or a refusal; which one is not fixed.
    QCOMPARE(quillet.dialogs.messages.size(), size_t{1});
    VerifyIdle(quillet);
    QCOMPARE(quillet.SourceText(), platform::NormalizeLineBreaks(bytes));
  }

  void LargeSourceText() {
    QuilletSession quillet;
    std::string text;
    const std::string paragraph =
        "The river rose fast after the storm. Roads closed at dawn, and schools stayed "
        "open! Were the buses late? Nobody knew.\r\n";
    while (text.size() < 10 * 1024 * 1024) text += paragraph;
    quillet.OpenText(text, "large.txt");
    QCOMPARE(quillet.SourceText().size(), text.size());
    quillet.Summarize();
    QCOMPARE(quillet.dialogs.messages, std::vector<std::string>{"Done!"});
    VerifyIdle(quillet);
    QVERIFY(!quillet.Summary().empty());
    QCOMPARE(quillet.SourceText().size(), text.size());
  }
};

// QTEST_MAIN runs every private slot in order, each with a fresh session.
QTEST_MAIN(SummaryRunTest)
#include "SummaryRun_test.moc"
