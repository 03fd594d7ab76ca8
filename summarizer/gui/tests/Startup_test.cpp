// Quillet after start-up: its windows, its menu and its state, and start-up failures.
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <map>

#include "analysis/LexicalTables.h"
#include "platform/qt/tests/CaptionFit.h"
#include "summarizer/gui/About.h"
#include "summarizer/gui/tests/QuilletSession.h"

using fixtures::QuilletSession;
using summarizer::Form1;
using summarizer::Form2;

namespace {

// The captions of a menu's items, "-" for a separator, "name>" for a submenu.
QStringList Items(const QList<QAction*>& actions) {
  QStringList items;
  for (QAction* action : actions) {
    if (action->isSeparator())
      items << "-";
    else
      items << action->text() + (action->menu() ? ">" : "");
  }
  return items;
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // Every check reads the state a fresh session leaves: the program's globals as well as the main
  // form's widgets. Item n of FixedRateItems is the "n0%" entry (item 2 sets CompressionRate to
  // 0.2 in SummaryRun_test), and item 0, "Best", goes with a rate of 0.0.
  void StartsIdleWithBestAndNoSourceText() {
    QuilletSession quillet;
    QVERIFY(quillet.form);
    QCOMPARE(quillet.dialogs.messages, std::vector<std::string>{});
    QCOMPARE(quillet.form->windowTitle(), QString("Quillet"));
    QVERIFY(quillet.form->isEnabled());
    QCOMPARE(quillet.form->size(), QSize(544, 375));
    QCOMPARE(summarizer::MainForm, quillet.form.get());
    QCOMPARE(summarizer::SourceFileName, std::string());
    QCOMPARE(summarizer::CompressionRate, 0.0);
    QVERIFY(quillet.form->FixedRateItems[0]->isChecked());
    for (int item = 1; item < 10; ++item) QVERIFY(!quillet.form->FixedRateItems[item]->isChecked());
    QVERIFY(!quillet.form->CRO->isChecked());
    // A map that failed to load stays all zero, so class 1.0 in the first cell tells the loaded
    // map apart from the "Missing" case below.
    QCOMPARE(summarizer::Map[0][0].classLabel, 1.0);  // the map is loaded

    QCOMPARE(Form1->windowTitle(), QString("Source Text"));
    QCOMPARE(Form2->windowTitle(), QString("Summary"));
    QVERIFY(Form1->isVisible() && Form2->isVisible());
    // StackingOrder lists the subwindows back to front, so last() is the one on top: "Summary"
    // starts in front of "Source Text".
    QCOMPARE(quillet.form->MdiArea->subWindowList(QMdiArea::StackingOrder).last(), Form2);
    // The about box exists from start-up but stays hidden until "&About" is triggered.
    QVERIFY(summarizer::AboutBox && !summarizer::AboutBox->isVisible());
  }

  // Each row name is also a key of the map in CaptionsAreWhole, so the two lists must name the
  // same controls.
  void CaptionsAreWhole_data() {
    QTest::addColumn<QString>("control");
    for (const char* control : {"Form1", "Form2", "ProductName", "OKButton"})
      QTest::newRow(control) << QString::fromUtf8(control);
  }
  // The child windows' titles at their start-up size, the about box's label and button.
  void CaptionsAreWhole() {
    QFETCH(QString, control);
    QuilletSession quillet;
    summarizer::TAboutBox* box = summarizer::AboutBox;
    // The box is hidden again before QVERIFY2, because a failing QVERIFY2 returns at once and
    // would otherwise leave it on screen for later slots.
    box->show();  // as "&About" shows it, laid out and styled
    const std::map<QString, QWidget*> controls = {{"Form1", Form1},
                                                  {"Form2", Form2},
                                                  {"ProductName", box->ProductName},
                                                  {"OKButton", box->OKButton}};
    // at() throws for a name the map lacks, so a row added to the data function without a map
    // entry fails loudly.
    const QString problem = fixtures::CaptionProblem(*controls.at(control));
    box->hide();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  void MenuHoldsEveryItem() {
    QuilletSession quillet;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(Items(quillet.form->menuBar()->actions()),
             (QStringList{"&File>", "&Summarize", "&Options>", "&About", "&Exit"}));
    QCOMPARE(Items(quillet.form->File1->actions()),
             (QStringList{"Open source text", "Close source text", "-", "Save summary"}));
    QCOMPARE(Items(quillet.form->Options1->actions()), QStringList{"Compression rate>"});
    QCOMPARE(Items(quillet.form->Compressionrate1->actions()),
             (QStringList{"Best", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%",
                          "Other"}));
    // The menu-bar items are checked once for each of the three menus; the item's text names the
    // one that fails.
    for (QMenu* menu :
         {quillet.form->File1, quillet.form->Options1, quillet.form->Compressionrate1})
      for (QAction* item : menu->actions() + quillet.form->menuBar()->actions())
        QVERIFY2(item->isEnabled() && item->isVisible(), qPrintable(item->text()));
  }

  void ChildWindowsMinimiseInsteadOfClosing() {
    QuilletSession quillet;
    // Closing hides a child window by minimising it; the window and its text outlive the close.
    Form1->Memo1->SetText("kept");
    Form1->close();
    QVERIFY(Form1 != nullptr);
    QVERIFY(Form1->isMinimized());
    QCOMPARE(quillet.SourceText(), std::string("kept"));
    Form2->close();
    QVERIFY(Form2 != nullptr && Form2->isMinimized());
  }

  void AboutBoxShowsModallyUntilOk() {
    QuilletSession quillet;
    bool shown = false;
    // A zero timer fires only once an event loop runs. Triggering "&About" starts the modal box's
    // loop, so the lambda inspects the box while it is shown, and its click on OK ends that loop
    // and lets trigger() return.
    QTimer::singleShot(0, [&] {
      summarizer::TAboutBox* box = summarizer::AboutBox;
      shown = box->isVisible() && box->isModal();
      QCOMPARE(box->windowTitle(), QString("About"));
      QCOMPARE(box->size(), QSize(192, 148));
      QCOMPARE(box->ProductName->text(), QString("Quillet"));
      QVERIFY(box->ProductName->font().bold());
      QVERIFY(box->OKButton->isDefault());
      QTest::mouseClick(box->OKButton, Qt::LeftButton);
    });
    quillet.form->About1->trigger();
    QVERIFY(shown);
    QVERIFY(!summarizer::AboutBox->isVisible());
  }

  void ExitClosesTheMainWindow() {
    QuilletSession quillet;
    quillet.form->Exit1->trigger();
    QVERIFY(!quillet.form->isVisible());
    QCOMPARE(quillet.dialogs.messages, std::vector<std::string>{});
  }

  // The message, then a program that works: every sentence is kept.
  void MissingMapIsReportedAndRunsKeepEverySentence() {
    // The session starts without the map's weight file: start-up reports "File not found" and
    // still builds every window.
    QuilletSession quillet(QuilletSession::Map::Missing);
    QVERIFY(quillet.form);
    QCOMPARE(quillet.dialogs.messages, std::vector<std::string>{"File not found"});
    QVERIFY(Form1 && Form2 && summarizer::AboutBox);
    QVERIFY(quillet.form->FixedRateItems[0]->isChecked());
    QCOMPARE(summarizer::CompressionRate, 0.0);

    quillet.OpenText(fixtures::kSampleText);
    quillet.Summarize();
    // With the zero map, the run still ends with "Done!" and yields the full-text summary.
    QCOMPARE(quillet.dialogs.messages, (std::vector<std::string>{"File not found", "Done!"}));
    QCOMPARE(quillet.Summary(), std::string(fixtures::kSampleFullSummary));
  }

  // The environment variable points the tables' location at an empty folder, so CreateForms cannot
  // open the lexicon table.
  void TablesThatCannotOpenStopStartUp() {
    fixtures::TempDir empty;
    const char* previous = std::getenv("DBE_ALIAS_Quillet");
    // The old value is copied before setenv, because setenv may invalidate the pointer getenv
    // returned.
    const std::string saved = previous ? previous : "";
    fixtures::ScriptedDialogs dialogs;
    setenv("DBE_ALIAS_Quillet", empty.Path().c_str(), 1);
    std::unique_ptr<summarizer::TMainForm> form = summarizer::CreateForms();
    // The variable is restored before any check, since a failing QVERIFY returns and would leave
    // it changed for later slots.
    previous ? setenv("DBE_ALIAS_Quillet", saved.c_str(), 1) : unsetenv("DBE_ALIAS_Quillet");

    // A failed start-up returns no form, shows exactly one message naming the lexicon table, and
    // leaves every global window pointer null with no top-level widget left over.
    QVERIFY(!form);
    QCOMPARE(dialogs.messages.size(), size_t{1});
    QVERIFY2(dialogs.messages[0].find(analysis::kLexiconTable) != std::string::npos,
             dialogs.messages[0].c_str());
    QVERIFY(!summarizer::MainForm && !Form1 && !Form2 && !summarizer::AboutBox);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
  }
};

// QTEST_MAIN creates the application and runs every private slot; the .moc include is needed
// because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(StartupTest)
#include "Startup_test.moc"
