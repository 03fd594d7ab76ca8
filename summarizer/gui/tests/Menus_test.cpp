// The compression-rate items, "Other" and the file items of Quillet's menu.
#include <QAction>
#include <QMdiArea>
#include <QtTest>
#include <filesystem>

#include "summarizer/gui/tests/QuilletSession.h"

using fixtures::QuilletSession;
using summarizer::CompressionRate;
using summarizer::Form1;
using summarizer::Form2;

namespace {

// Marks a scripted answer as a cancelled input box; Other queues an empty optional for it instead
// of a string.
constexpr const char* kCancel = "<cancel>";

// The names of the checked rate items, in menu order.
QStringList CheckedRateItems(const summarizer::TMainForm& form) {
  // Walks the ten fixed items before CRO, so a check mark left behind would show as a second name;
  // every test expects exactly one.
  QStringList checked;
  for (QAction* item : form.FixedRateItems)
    if (item->isChecked()) checked << item->objectName();
  if (form.CRO->isChecked()) checked << form.CRO->objectName();
  return checked;
}

// Finds a rate item by object name, checking CRO first; an unknown name gives null, so rows must
// name CRB, CR1 to CR9 or CRO, because the result is triggered unchecked.
QAction* RateItem(const summarizer::TMainForm& form, const QString& name) {
  if (name == "CRO") return form.CRO;
  for (QAction* item : form.FixedRateItems)
    if (item->objectName() == name) return item;
  return nullptr;
}

// Converts the expected offers to the type of the recorded defaults, so QCOMPARE can compare the
// vectors.
std::vector<std::string> Strings(const QStringList& list) {
  std::vector<std::string> strings;
  for (const QString& text : list) strings.push_back(text.toStdString());
  return strings;
}

}  // namespace

// Each slot builds its own QuilletSession, so the rate, the checked item and the scripted queues
// start fresh, with Best checked at rate 0.0.
class MenusTest : public QObject {
  Q_OBJECT

 private slots:
  void FixedRateItems_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("rate");
    // These match CRClick's 10 * item / 100: for example, 30.0 / 100.0 rounds to the same double
    // as the literal 0.3.
    const double rates[] = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    for (int item = 0; item < 10; ++item) {
      const QString name = item == 0 ? QString("CRB") : QString("CR%1").arg(item);
      QTest::newRow(qPrintable(name)) << item << name << rates[item];
    }
  }
  // Each item takes the check mark from wherever it was, "Other" included, and sets its
  // rate exactly; choosing it twice keeps it checked.
  void FixedRateItems() {
    QFETCH(int, item);
    QFETCH(QString, name);
    QFETCH(double, rate);
    QuilletSession quillet;
    QAction* action = quillet.form->FixedRateItems[item];
    // One pass for each prior item, first the fifty percent item and then Other. The answer 25 is
    // queued on both passes, but only Other reads one, so the Other pass sets 0.25 and CRO's mark
    // before the tested item takes them over.
    for (QAction* before : {quillet.form->FixedRateItems[5], quillet.form->CRO}) {
      quillet.dialogs.inputAnswers.push_back("25");
      before->trigger();
      action->trigger();
      QCOMPARE(CheckedRateItems(*quillet.form), QStringList{name});
      QCOMPARE(CompressionRate, rate);
    }
    // Triggering the checked item again: Qt unchecks it, OnClick puts the mark back, and CRClick
    // keeps it checked.
    action->trigger();
    QCOMPARE(CheckedRateItems(*quillet.form), QStringList{name});
    QCOMPARE(CompressionRate, rate);
  }

  void Other_data() {
    QTest::addColumn<QString>("before");  // the item chosen first
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("offered");  // the default text of each input box
    QTest::addColumn<QString>("checked");
    QTest::addColumn<double>("rate");
    const QStringList forty{"40"};
    // An empty answer returns at once, so Best keeps the mark and the rate; 40 is offered because
    // the rate is 0.0.
    QTest::newRow("empty") << "CRB" << QStringList{""} << forty << "CRB" << 0.0;
    // With thirty percent in force the box offers 30, the rate times 100, and an empty answer
    // leaves CR3 and 0.3 in place.
    QTest::newRow("empty with 30%")
        << "CR3" << QStringList{""} << QStringList{"30"} << "CR3" << 0.3;
    // Letters fail the digit check, so the box is shown again with the same default; the empty
    // second answer then leaves Best as it was.
    QTest::newRow("letters asked again")
        << "CRB" << QStringList{"abc", ""} << QStringList{"40", "40"} << "CRB" << 0.0;
    // Neither a point nor a comma passes the digit check, so only 12 is taken: 12 / 100 gives
    // 0.12, and CRO gets the mark.
    QTest::newRow("12.5 asked again") << "CRB" << QStringList{"12.5", "12,5", "12"}
                                      << QStringList{"40", "40", "40"} << "CRO" << 0.12;
    // A minus sign, a leading blank and a percent sign each fail the digit check; the fourth
    // answer, 5, gives 0.05.
    QTest::newRow("sign, blank, percent") << "CRB" << QStringList{"-5", " 5", "5%", "5"}
                                          << QStringList{"40", "40", "40", "40"} << "CRO" << 0.05;
    // Zero is all digits, so Other is checked, yet its rate of 0.0 equals Best's.
    QTest::newRow("0") << "CRB" << QStringList{"0"} << forty << "CRO" << 0.0;
    // 100 / 100 is 1.0, which fails the below-one test and falls back to 0.0, still under Other.
    QTest::newRow("100") << "CRB" << QStringList{"100"} << forty << "CRO" << 0.0;
    // With twenty percent in force the offer is 20; 250 gives 2.5, which is reset to 0.0.
    QTest::newRow("250") << "CR2" << QStringList{"250"} << QStringList{"20"} << "CRO" << 0.0;
    QTest::newRow("99") << "CRB" << QStringList{"99"} << forty << "CRO" << 0.99;
    // Leading zeros drop out: 007 reads as 7 and gives 0.07.
    QTest::newRow("007") << "CRB" << QStringList{"007"} << forty << "CRO" << 0.07;
    // A 255-digit answer still passes the digit check; its value over 100 is far above 1, so the
    // rate falls back to 0.0.
    QTest::newRow("255 digits") << "CRB" << QStringList{QString(255, '9')} << forty << "CRO" << 0.0;
    // These rows show that a cancelled box yields the offered text as its answer. Best offers 40,
    // so Other is checked at 0.4; with 30 or 90 in force, the same rate comes back under CRO.
    QTest::newRow("cancel with Best") << "CRB" << QStringList{kCancel} << forty << "CRO" << 0.4;
    QTest::newRow("cancel with 30%")
        << "CR3" << QStringList{kCancel} << QStringList{"30"} << "CRO" << 0.3;
    QTest::newRow("cancel with 90%")
        << "CR9" << QStringList{kCancel} << QStringList{"90"} << "CRO" << 0.9;
  }
  void Other() {
    QFETCH(QString, before);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, offered);
    QFETCH(QString, checked);
    QFETCH(double, rate);
    QuilletSession quillet;
    // The first item sets the rate that decides what Other offers.
    RateItem(*quillet.form, before)->trigger();
    // Answers are queued in order, and each input box that is shown takes the next one.
    for (const QString& answer : answers) {
      if (answer == kCancel)
        quillet.dialogs.inputAnswers.push_back(std::nullopt);
      else
        quillet.dialogs.inputAnswers.push_back(answer.toStdString());
    }
    quillet.form->CRO->trigger();
    // One default is recorded for each box shown, so this list also counts how often Other asked.
    QCOMPARE(quillet.dialogs.inputDefaults, Strings(offered));
    // Every scripted answer was used, so the loop ended exactly on the last answer of the row.
    QVERIFY(quillet.dialogs.inputAnswers.empty());
    QCOMPARE(quillet.dialogs.inputQuestions.size(), size_t(offered.size()));
    // Every box carries the main caption and the same prompt.
    for (const auto& [caption, prompt] : quillet.dialogs.inputQuestions) {
      QCOMPARE(caption, std::string("Quillet"));
      QCOMPARE(prompt, std::string("Compression rate"));
    }
    QCOMPARE(CheckedRateItems(*quillet.form), QStringList{checked});
    QCOMPARE(CompressionRate, rate);
  }

  // After "Other" set a rate, the next "Other" offers it back, and 0 offers 40 again.
  void OtherOffersTheRateInForce_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("offeredNext");
    QTest::newRow("99") << "99"
                        << "99";
    QTest::newRow("7") << "7"
                       << "7";
    QTest::newRow("0") << "0"
                       << "40";
    QTest::newRow("100") << "100"
                         << "40";
  }
  void OtherOffersTheRateInForce() {
    QFETCH(QString, first);
    QFETCH(QString, offeredNext);
    QuilletSession quillet;
    // The first answer sets the rate. The empty second answer ends the second Other without a
    // change, leaving only its offer to check.
    quillet.dialogs.inputAnswers = {first.toStdString(), ""};
    quillet.form->CRO->trigger();
    quillet.form->CRO->trigger();
    // The first offer is 40, since a new session starts at Best with 0.0.
    QCOMPARE(quillet.dialogs.inputDefaults,
             (std::vector<std::string>{"40", offeredNext.toStdString()}));
    // CRO stays checked, because the empty answer returns before CheckRateItem is called.
    QCOMPARE(CheckedRateItems(*quillet.form), QStringList{"CRO"});
  }

  void OpenLoadsTheFileAndBringsItToTheFront() {
    QuilletSession quillet;
    // Text placed in Summary first shows that opening leaves that window alone.
    Form2->Memo1->SetText("earlier summary");
    const std::string path = quillet.OpenText("one\ntwo\r\nthree");
    QCOMPARE(quillet.dialogs.fileRequests.size(), size_t{1});
    QCOMPARE(quillet.dialogs.fileRequests[0].Filter, std::string("*.txt|*.txt|*.*|*.*"));
    QVERIFY(!quillet.dialogs.fileRequests[0].Save);
    QCOMPARE(summarizer::SourceFileName, path);
    // According to this expectation, the memo turns the lone line feed into a carriage return and
    // line feed pair.
    QCOMPARE(quillet.SourceText(), std::string("one\r\ntwo\r\nthree"));
    QCOMPARE(Form1->windowTitle(), QString::fromStdString(path));
    // BringToFront makes Source Text the active child window.
    QCOMPARE(quillet.form->MdiArea->activeSubWindow(), Form1);
    QCOMPARE(quillet.Summary(), std::string("earlier summary"));
    // The scripted dialogs entered the opened file's folder, which here is the work folder.
    QCOMPARE(std::filesystem::current_path(), std::filesystem::path(quillet.work.Path()));
  }

  void ReopenReplacesTextPathAndCaption() {
    QuilletSession quillet;
    const std::string first = quillet.OpenText("first text", "first.txt");
    Form1->Memo1->SetText("edited");
    Form1->close();  // minimised: opening brings it back
    // Reopening the same path reloads it from disk, so the typed edit is lost.
    quillet.Open(first);
    QCOMPARE(quillet.SourceText(), std::string("first text"));
    // BringToFront restored the minimised window.
    QVERIFY(!Form1->isMinimized());
    fixtures::TempDir other;
    fixtures::WriteFile(other.File("second.txt"), "second text");
    quillet.Open(other.File("second.txt"));
    QCOMPARE(summarizer::SourceFileName, other.File("second.txt"));
    QCOMPARE(quillet.SourceText(), std::string("second text"));
    QCOMPARE(Form1->windowTitle(), QString::fromStdString(other.File("second.txt")));
    // OpenDialog1 keeps the last chosen name, so the second opening's request still carried the
    // first file.
    QCOMPARE(quillet.dialogs.fileRequests.back().FileName, first);  // offers the last file
  }

  // After a text is opened from another folder, the save dialog and the next open dialog
  // open there; after a save into a third folder, a save dialog opens in that one.
  void DialogsOpenInTheChosenFilesFolder() {
    QuilletSession quillet;
    fixtures::TempDir texts, summaries;
    fixtures::WriteFile(texts.File("text.txt"), "A text.");
    quillet.Open(texts.File("text.txt"));
    // Five answers for five triggers: a cancelled save, a cancelled open, a save into summaries, a
    // cancelled save and a cancelled open.
    quillet.dialogs.fileAnswers = {std::nullopt, std::nullopt, summaries.File("saved.txt"),
                                   std::nullopt, std::nullopt};
    quillet.form->FileMenu3->trigger();
    quillet.form->FileMenu1->trigger();
    quillet.form->FileMenu3->trigger();
    quillet.form->SaveDialog1.FileName.clear();  // a save dialog with no file of its own
    quillet.form->FileMenu3->trigger();
    quillet.form->FileMenu1->trigger();
    // The first folder belongs to the opening itself, made from the work folder. The save with its
    // name cleared opens in the current directory, which the save moved to summaries. The last
    // open goes back to texts, because its request still names the text there.
    QCOMPARE(quillet.dialogs.fileFolders,
             (std::vector<std::string>{quillet.work.Path(), texts.Path(), texts.Path(),
                                       texts.Path(), summaries.Path(), texts.Path()}));
  }

  void OpenCancelledChangesNothing() {
    QuilletSession quillet;
    const std::string path = quillet.OpenText("kept");
    // A cancelled dialog makes Execute false, so FileMenu1Click returns before touching the name
    // or the memo.
    quillet.dialogs.fileAnswers.push_back(std::nullopt);
    quillet.form->FileMenu1->trigger();
    QCOMPARE(summarizer::SourceFileName, path);
    QCOMPARE(quillet.SourceText(), std::string("kept"));
    // No message is shown, since cancelling is not an error.
    QCOMPARE(quillet.dialogs.messages, std::vector<std::string>{});
  }

  void OpenOfAMissingFileIsReported() {
    QuilletSession quillet;
    quillet.OpenText("earlier text");
    const QString caption = Form1->windowTitle();
    const std::string missing = quillet.work.File("missing.txt");
    // The path is stored and the memo cleared before the load fails, so the name changes but the
    // caption step is never reached.
    quillet.Open(missing);
    // The load's error reaches the user as a message through OnClick's handler.
    QCOMPARE(quillet.dialogs.messages, std::vector<std::string>{"Cannot open file " + missing});
    QCOMPARE(summarizer::SourceFileName, missing);
    QCOMPARE(quillet.SourceText(), std::string());
    QCOMPARE(Form1->windowTitle(), caption);
  }

  void CloseClearsBothWindows_data() {
    QTest::addColumn<bool>("withSourceText");
    QTest::newRow("open source text") << true;
    QTest::newRow("none open") << false;
  }
  void CloseClearsBothWindows() {
    QFETCH(bool, withSourceText);
    QuilletSession quillet;
    if (withSourceText) quillet.OpenText(fixtures::kSampleText);
    Form1->Memo1->SetText("typed");
    Form2->Memo1->SetText("summary");
    // A rate is chosen first to show that closing leaves it alone.
    quillet.form->FixedRateItems[3]->trigger();
    quillet.form->FileMenu2->trigger();
    QCOMPARE(summarizer::SourceFileName, std::string());
    QCOMPARE(quillet.SourceText(), std::string());
    QCOMPARE(quillet.Summary(), std::string());
    // The caption returns to the fixed Source Text title, both when a file was open and when none
    // was.
    QCOMPARE(Form1->windowTitle(), QString("Source Text"));
    QCOMPARE(CompressionRate, 0.3);
  }

  void SaveWritesTheSummaryAsItStands_data() {
    QTest::addColumn<QByteArray>("summary");
    QTest::newRow("two paragraphs") << QByteArray("\tOne. \r\n\tTwo. ");
    QTest::newRow("final line break kept") << QByteArray("\tOne. \r\n");
    // Bytes above 127 must come back unchanged, so the text is written without being re-encoded.
    QTest::newRow("Windows-1252") << QByteArray("\t\xC9t\xE9 \x80 \xA0. ");
    // An empty summary still produces an empty file.
    QTest::newRow("empty") << QByteArray();
  }
  void SaveWritesTheSummaryAsItStands() {
    QFETCH(QByteArray, summary);
    QuilletSession quillet;
    fixtures::TempDir target;
    const std::string path = target.File("saved.txt");
    // An older, longer file at the target shows that saving leaves none of the old bytes behind.
    fixtures::WriteFile(path, "an older and longer file");
    Form2->Memo1->SetText(summary.toStdString());
    quillet.dialogs.fileAnswers.push_back(path);
    quillet.form->FileMenu3->trigger();
    QCOMPARE(QByteArray::fromStdString(fixtures::ReadFile(path)), summary);
    const platform::FileDialogRequest& request = quillet.dialogs.fileRequests.back();
    QVERIFY(request.Save);
    QCOMPARE(request.DefaultExt, std::string("txt"));
    QCOMPARE(request.Filter, std::string("*.txt|*.txt|*.*|*.*"));
    // Saving also moves the current directory into the target's folder.
    QCOMPARE(std::filesystem::current_path(), std::filesystem::path(target.Path()));
  }

  void SaveToAnUnwritableTargetIsReported() {
    QuilletSession quillet;
    Form2->Memo1->SetText("summary");
    // A folder that does not exist makes the file impossible to create.
    const std::string path = quillet.work.File("no-such-folder/saved.txt");
    quillet.dialogs.fileAnswers.push_back(path);
    quillet.form->FileMenu3->trigger();
    QCOMPARE(quillet.dialogs.messages, std::vector<std::string>{"Cannot create file " + path});
    QCOMPARE(quillet.Summary(), std::string("summary"));
    // The error leaves the window enabled and the summary in place.
    QVERIFY(quillet.form->isEnabled());
  }
};

// QTEST_MAIN supplies main and creates the application object that the windows need.
QTEST_MAIN(MenusTest)
#include "Menus_test.moc"
