/*
 * Drives the training-case generator's second window through Qt Test: each slot gets a fresh
 * temporary folder, scripted dialogs and a shown form from init, and cleanup tears them down in
 * reverse order. The lexical tables are built once for the whole run, because form creation needs
 * them. Most tests fill the edit boxes and check boxes through Prepare, click a button, and then
 * compare three things: the messages the scripted dialogs recorded, the case file written, and the
 * idle state checked by ExpectIdle. Other slots check layout, captions, tab order, file dialog
 * behaviour and what the button shows while a run is under way.
 */
#include "trainingcases/gui/Main2.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <random>

#include "analysis/AnalysisLists.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/TextFile.h"
#include "platform/qt/MemoWidget.h"
#include "platform/qt/tests/CaptionFit.h"
#include "platform/qt/tests/FolderDialogs.h"
#include "platform/tests/ScriptedDialogs.h"
#include "platform/tests/TestFixtures.h"

namespace {

// Two paragraphs of three sentences: paragraph locations begin, middle, end twice.
constexpr const char* kParagraphText =
    "One two three. Four five. Six seven eight.\r\n"
    "Nine ten. Eleven twelve thirteen. Fourteen.\r\n";
// The first sentence is the heaviest; with every weight 0 the last one would be the gist.
constexpr const char* kGistText = "Alpha alpha alpha. Beta gamma. Delta epsilon.";

// Tries each widget kind in turn for its visible text. QAbstractButton covers both push buttons
// and check boxes, so a check box never reaches the later casts. Any other widget yields an empty
// string, which is what the rows with an empty caption in controls_data expect.
QString Caption(const QWidget* control) {
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  return {};
}

// Converts an edit box's text so it can be compared with the std::string paths the fixtures
// return.
std::string Path(const QString& text) {
  return text.toStdString();
}

// What a failing text-file open or create would say for `path`.
std::string FileErrorMessage(const std::string& path, bool write) {
  // Gets the expected error text by really attempting the same open on the path: Reset for
  // reading, Rewrite for writing. The expectation therefore follows whatever the platform reports.
  // If the open succeeds, "no error" is returned, and no run message can match it.
  try {
    platform::TextFile file(path);
    write ? file.Rewrite() : file.Reset();
  } catch (const platform::Exception& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace

// Each slot runs between init and cleanup, and each _data slot feeds rows to the slot of the same
// name without the suffix.
class TMainForm2Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void startUpState();
  void startUpWithoutTables();
  void controls_data();
  void controls();
  void captionsWhole_data();
  void captionsWhole();
  void searchButtonsShareTheOpenDialog();
  void dialogsOpenInTheChosenFilesFolder();
  void gateTable_data();
  void gateTable();
  void executeWithEmptyEdit1();
  void lineBreaks_data();
  void lineBreaks();
  void twoRunsWriteTheSameFile();
  void buttonShowsTheTimeDuringARun();
  void badInput_data();
  void badInput();

 private:
  // Writes the text and class files, names them and the case file in the edit boxes and
  // ticks exactly `boxes` (1 to 9).
  void Prepare(const std::string& text, const std::string& classes,
               std::initializer_list<int> boxes = {1, 2, 3, 4, 5, 6, 7, 8});
  // Checks the state after any run, good or failed: the title and caption are restored, the form
  // is enabled again, and both analysis lists have been freed back to null.
  void ExpectIdle();
  // The case file that Prepare names in Edit3; it is new for every slot because init recreates
  // dir_.
  std::string CasePath() const { return dir_->File("cases.txt"); }

  // Shared by every slot; created in initTestCase and released only in cleanupTestCase.
  std::unique_ptr<fixtures::LexicalFixture> tables_;
  std::unique_ptr<fixtures::TempDir> dir_;
  // Stands in for message boxes and file dialogs: it records messages and file requests and hands
  // out scripted answers in order.
  std::unique_ptr<fixtures::ScriptedDialogs> dialogs_;
  // Owns the window; the global MainForm2 points at it only between init and cleanup.
  std::unique_ptr<TMainForm2> form_;
};

void TMainForm2Test::initTestCase() {
  // Built once for the whole run; startUpWithoutTables shows that form creation fails when the
  // tables cannot be found.
  tables_ = std::make_unique<fixtures::LexicalFixture>("alphas\talpha\n", "the\nof\n", "finally\n");
}

void TMainForm2Test::cleanupTestCase() {
  tables_.reset();
}

void TMainForm2Test::init() {
  dir_ = std::make_unique<fixtures::TempDir>();
  // Created before the form so that any message shown during creation is recorded.
  dialogs_ = std::make_unique<fixtures::ScriptedDialogs>();
  form_ = CreateMainForm2();
  QVERIFY(form_);
  // Cleanup clears this global before destroying the form, so the pointer never outlives the
  // window.
  MainForm2 = form_.get();
  form_->show();
  // Waits until the window is mapped, so that geometry checks and paint events see a real
  // on-screen window.
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void TMainForm2Test::cleanup() {
  // Reverse order of init: the global is cleared first, then the form goes while the dialogs and
  // folder it may use still exist.
  MainForm2 = nullptr;
  form_.reset();
  dialogs_.reset();
  dir_.reset();
}

void TMainForm2Test::Prepare(const std::string& text, const std::string& classes,
                             std::initializer_list<int> boxes) {
  // Both input files are rewritten on every call, so a second Prepare in one slot replaces the
  // earlier contents.
  fixtures::WriteFile(dir_->File("text.txt"), text);
  fixtures::WriteFile(dir_->File("classes.txt"), classes);
  form_->Edit1->setText(QString::fromStdString(dir_->File("text.txt")));
  form_->Edit2->setText(QString::fromStdString(dir_->File("classes.txt")));
  form_->Edit3->setText(QString::fromStdString(CasePath()));
  QCheckBox* all[] = {form_->CheckBox1, form_->CheckBox2, form_->CheckBox3,
                      form_->CheckBox4, form_->CheckBox5, form_->CheckBox6,
                      form_->CheckBox7, form_->CheckBox8, form_->CheckBox9};
  // Unticks all nine first, so the result is exactly `boxes` whatever the form's defaults or an
  // earlier run left.
  for (QCheckBox* box : all) box->setChecked(false);
  // Box numbers are 1-based: 3 ticks CheckBox3, and 9 ticks the Formato Quinlan box.
  for (int box : boxes) all[box - 1]->setChecked(true);
}

void TMainForm2Test::ExpectIdle() {
  QCOMPARE(form_->windowTitle(), QStringLiteral("Ternwick"));
  QCOMPARE(form_->Button4->text(), QStringLiteral("Execute"));
  QVERIFY(form_->isEnabled());
  QCOMPARE(analysis::SentenceList, nullptr);
  QCOMPARE(analysis::WordList, nullptr);
}

void TMainForm2Test::startUpState() {
  // By default the eight feature boxes are ticked and CheckBox9 is not.
  for (QCheckBox* box : {form_->CheckBox1, form_->CheckBox2, form_->CheckBox3, form_->CheckBox4,
                         form_->CheckBox5, form_->CheckBox6, form_->CheckBox7, form_->CheckBox8}) {
    QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
  }
  QVERIFY(!form_->CheckBox9->isChecked());
  QVERIFY(form_->Edit1->text().isEmpty());
  QVERIFY(form_->Edit2->text().isEmpty());
  QVERIFY(form_->Edit3->text().isEmpty());
  QVERIFY(form_->Memo1->Text().empty());
  ExpectIdle();

  // Size, minimum and maximum are all equal, so the window cannot be resized.
  QCOMPARE(form_->size(), QSize(696, 504));
  QCOMPARE(form_->minimumSize(), QSize(696, 504));
  QCOMPARE(form_->maximumSize(), QSize(696, 504));
  QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
  QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
  QCOMPARE(form_->font().family(), QStringLiteral("MS Sans Serif"));
  QCOMPARE(form_->font().pixelSize(), 11);
  // QFontInfo reports the font actually resolved, so the 11-pixel size must hold even if another
  // family is substituted.
  QCOMPARE(QFontInfo(form_->font()).pixelSize(), 11);  // also where the family is missing
  QVERIFY(!form_->windowIcon().isNull());
  const QPoint screenCentre = form_->screen()->availableGeometry().center();
  // Within the few pixels of a window frame.
  QVERIFY((form_->geometry().center() - screenCentre).manhattanLength() <= 8);

  QVERIFY(form_->Memo1->isReadOnly());
  QCOMPARE(form_->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  QCOMPARE(form_->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void TMainForm2Test::startUpWithoutTables() {
  fixtures::TempDir empty;
  // Pointing the table alias at an empty folder makes creation fail. A null form is expected,
  // together with exactly one message that names the table file.
  fixtures::ScopedEnv alias("DBE_ALIAS_Quillet", empty.Path().c_str());
  dialogs_->messages.clear();
  QVERIFY(!CreateMainForm2());
  QCOMPARE(dialogs_->messages.size(), size_t{1});
  QVERIFY2(dialogs_->messages.front().find("Léxico.db") != std::string::npos,
           dialogs_->messages.front().c_str());
}

// Each row's tag is the control's object name; controls() looks the widget up by that tag.
void TMainForm2Test::controls_data() {
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QRect>("position");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("tab");  // within the parent; -1 for none

  struct Row {
    const char* name;
    const char* parent;
    QRect position;
    const char* caption;
    int tab;
  };
  const Row rows[] = {
      {"Bevel2", "MainForm2", {8, 160, 361, 57}, "", -1},
      {"Bevel1", "MainForm2", {8, 24, 361, 105}, "", -1},
      {"Label1",
       "MainForm2",
       {16, 32, 223, 13},
       "File with the text for generating the training data",
       -1},
      {"Label2",
       "MainForm2",
       {16, 80, 273, 13},
       "File with the classes for the sentences from the text above",
       -1},
      {"Label3", "MainForm2", {16, 168, 168, 13}, "File for the generated training cases", -1},
      {"Label4", "MainForm2", {8, 8, 24, 13}, "Input", -1},
      {"Label5", "MainForm2", {8, 144, 32, 13}, "Output", -1},
      {"Label6", "MainForm2", {384, 8, 21, 13}, "Text", -1},
      {"Edit1", "MainForm2", {16, 48, 281, 21}, "", 0},
      {"Button1", "MainForm2", {304, 46, 57, 25}, "Search", 1},
      {"Edit2", "MainForm2", {16, 96, 281, 21}, "", 2},
      {"Button2", "MainForm2", {304, 94, 57, 25}, "Search", 3},
      {"Edit3", "MainForm2", {16, 184, 281, 21}, "", 4},
      {"Button3", "MainForm2", {304, 182, 57, 25}, "Search", 5},
      {"GroupBox1",
       "MainForm2",
       {8, 240, 361, 217},
       " Features to extract from sentences for building the training data ",
       6},
      {"CheckBox1", "GroupBox1", {8, 24, 97, 17}, "Sentence size", 0},
      {"CheckBox2", "GroupBox1", {8, 48, 161, 17}, "Sentence location in text", 1},
      {"CheckBox3", "GroupBox1", {8, 72, 193, 17}, "Sentence location in paragraph", 2},
      {"CheckBox4", "GroupBox1", {8, 96, 129, 17}, "Presence of keywords", 3},
      {"CheckBox5", "GroupBox1", {8, 120, 217, 17}, "Presence of words from the gist sentence", 4},
      {"CheckBox6", "GroupBox1", {8, 144, 241, 17}, "Sentence weight using words distribution", 5},
      {"CheckBox7",
       "GroupBox1",
       {8, 168, 233, 17},
       "Term frequency - inverse sentence frequency",
       6},
      {"CheckBox8", "GroupBox1", {8, 192, 153, 17}, "Presence of cue phrases", 7},
      {"Button4", "MainForm2", {310, 472, 75, 25}, "Execute", 7},
      {"Memo1", "MainForm2", {384, 24, 305, 433}, "", 8},
      {"CheckBox9", "MainForm2", {392, 476, 105, 17}, "Formato Quinlan", 9},
  };
  for (const Row& row : rows) {
    QTest::newRow(row.name) << QString::fromUtf8(row.parent) << row.position
                            << QString::fromUtf8(row.caption) << row.tab;
  }
}

void TMainForm2Test::controls() {
  QFETCH(QString, parent);
  QFETCH(QRect, position);
  QFETCH(QString, caption);
  QFETCH(int, tab);
  // The control is found under the current row's tag, so every tag must be a unique object name.
  const QString name = QString::fromUtf8(QTest::currentDataTag());
  auto* control = form_->findChild<QWidget*>(name);
  QVERIFY(control);
  QCOMPARE(control->parentWidget()->objectName(), parent);
  QCOMPARE(control->pos(), position.topLeft());
  // Labels size themselves to their captions and check boxes widen to theirs
  // (captionsWhole); every other control keeps its size.
  if (qobject_cast<QLabel*>(control)) {
  } else if (qobject_cast<QCheckBox*>(control)) {
    // A check box keeps its designed height but may be wider than designed.
    QCOMPARE(control->height(), position.height());
    QVERIFY(control->width() >= position.width());
  } else {
    // Edits, buttons, bevels, the group box and the memo must match their designed size exactly.
    QCOMPARE(control->size(), position.size());
  }
  QCOMPARE(Caption(control), caption);

  // The window's tab chain, and each stop's place among the stops inside the same parent
  // (a group box takes the place of the boxes it holds).
  QWidget* const owner = control->parentWidget();
  // Walks the whole focus chain once, from Edit1 back to Edit1, keeping only widgets that Tab can
  // reach. Each one is climbed to its ancestor that is a direct child of the control's parent. For
  // example, with MainForm2 as the owner, CheckBox1 to CheckBox8 all climb to GroupBox1.
  // Consecutive repeats are collapsed, so the group box takes one place, index 6. Labels and
  // bevels never take Tab focus, so indexOf gives -1 for them.
  QStringList stops;
  QWidget* const first = form_->Edit1;
  QWidget* w = first;
  do {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(form_.get()) && w->isEnabled()) {
      QWidget* stop = w;
      while (stop->parentWidget() && stop->parentWidget() != owner) stop = stop->parentWidget();
      // A widget outside the owner's subtree climbs to the top without meeting the owner, and is
      // skipped.
      if (stop->parentWidget() == owner &&
          (stops.isEmpty() || stops.last() != stop->objectName())) {
        stops << stop->objectName();
      }
    }
    w = w->nextInFocusChain();
  } while (w != first);
  QCOMPARE(stops.indexOf(name), tab);
}

// Every control that shows a caption; edit boxes, the memo and the bevels are left out.
void TMainForm2Test::captionsWhole_data() {
  QTest::addColumn<QString>("name");
  for (const char* name :
       {"Label1",    "Label2",    "Label3",    "Label4",    "Label5",    "Label6",    "Button1",
        "Button2",   "Button3",   "Button4",   "GroupBox1", "CheckBox1", "CheckBox2", "CheckBox3",
        "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7", "CheckBox8", "CheckBox9"}) {
    QTest::newRow(name) << QString::fromUtf8(name);
  }
}

// Each caption whole at the control's font, the control inside its parent.
void TMainForm2Test::captionsWhole() {
  QFETCH(QString, name);
  auto* control = form_->findChild<QWidget*>(name);
  QVERIFY(control);
  // An empty result means the caption fits; any other text describes the problem and is printed
  // with the failure.
  const QString problem = fixtures::CaptionProblem(*control);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
  // Only the group box caption may be drawn narrower; the rest are at the window's font.
  if (control != form_->GroupBox1) QCOMPARE(control->font(), form_->font());
}

// The three scripted answers are used in click order, one each by Button1, Button2 and Button3.
void TMainForm2Test::searchButtonsShareTheOpenDialog() {
  const std::string text = dir_->File("text.txt");
  const std::string classes = dir_->File("classes.txt");
  fixtures::WriteFile(text, "Line one.\nLine two.\r");
  dialogs_->fileAnswers = {text, classes, dir_->File("out.txt")};
  form_->Button1->click();
  QCOMPARE(Path(form_->Edit1->text()), text);
  // Button1 also loads the chosen text into the memo with every line end made CRLF: "Line
  // one.\nLine two.\r" becomes "Line one.\r\nLine two.\r\n".
  QCOMPARE(form_->Memo1->Text(), std::string("Line one.\r\nLine two.\r\n"));
  form_->Button2->click();
  QCOMPARE(Path(form_->Edit2->text()), classes);
  form_->Button3->click();
  QCOMPARE(Path(form_->Edit3->text()), dir_->File("out.txt"));

  QCOMPARE(dialogs_->fileRequests.size(), size_t{3});
  QVERIFY(!dialogs_->fileRequests[0].Save);
  QVERIFY(dialogs_->fileRequests[0].FileName.empty());
  // Buttons 1 and 2 share one open dialog, so the second request starts with the file the first
  // returned. Button3 uses a save dialog, which starts empty.
  QCOMPARE(dialogs_->fileRequests[1].FileName, text);  // the open dialog remembers
  QVERIFY(dialogs_->fileRequests[2].Save);
  QVERIFY(dialogs_->fileRequests[2].FileName.empty());
  for (const auto& request : dialogs_->fileRequests) {
    QVERIFY(request.Filter.empty());
    QVERIFY(request.DefaultExt.empty());
  }

  // A cancelled dialog changes nothing; the next one opens with the class file.
  dialogs_->fileAnswers = {std::nullopt, std::nullopt, std::nullopt};
  form_->Button1->click();
  form_->Button2->click();
  form_->Button3->click();
  QCOMPARE(Path(form_->Edit1->text()), text);
  QCOMPARE(Path(form_->Edit2->text()), classes);
  QCOMPARE(Path(form_->Edit3->text()), dir_->File("out.txt"));
  QCOMPARE(form_->Memo1->Text(), std::string("Line one.\r\nLine two.\r\n"));
  // The fourth request, Button1 again, starts at the classes path, the last name the shared open
  // dialog returned.
  QCOMPARE(dialogs_->fileRequests[3].FileName, classes);
  QVERIFY(dialogs_->messages.empty());
}

// After a text is chosen in another folder, the save dialog opens there too; after a class
// file is chosen in a third folder, so does the save dialog.
void TMainForm2Test::dialogsOpenInTheChosenFilesFolder() {
  // Records the folder each dialog starts in. The answers match the click order Button1, Button3,
  // Button2, Button3, and the two null answers cancel the save dialog.
  fixtures::FolderDialogs dialogs;
  const std::filesystem::path before = std::filesystem::current_path();
  // The first dialog starts in the working directory, so it is pointed at dir_ to make that folder
  // known; it is restored before the comparison.
  std::filesystem::current_path(dir_->Path());
  fixtures::TempDir texts, classes;
  fixtures::WriteFile(texts.File("text.txt"), "A text.");
  dialogs.fileAnswers = {texts.File("text.txt"), std::nullopt, classes.File("classes.txt"),
                         std::nullopt};
  form_->Button1->click();
  form_->Button3->click();
  form_->Button2->click();
  form_->Button3->click();
  std::filesystem::current_path(before);
  QCOMPARE(dialogs.fileFolders,
           (std::vector<std::string>{dir_->Path(), texts.Path(), texts.Path(), classes.Path()}));
}

// Each row ticks a subset of the boxes and gives the expected case file. Each line holds the
// ticked features, each followed by a space, then the class token. A line with no ticked feature
// holds the class alone.
void TMainForm2Test::gateTable_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("classes");
  QTest::addColumn<QList<int>>("boxes");
  QTest::addColumn<QString>("cases");

  // Only the paragraph column, holding the locations that MarkLocations computed.
  QTest::newRow("only location in paragraph") << kParagraphText << "1 2 3 4 5 6 " << QList<int>{3}
                                              << "1 1\r\n2 2\r\n3 3\r\n1 4\r\n2 5\r\n3 6\r\n";
  // The first paragraph's three sentences get text class 1 and the second paragraph's get 3. The
  // class file is empty, so each line ends in a space.
  QTest::newRow("only location in text")
      << kParagraphText << "" << QList<int>{2} << "1 \r\n1 \r\n1 \r\n3 \r\n3 \r\n3 \r\n";
  // The gist sentence is the heaviest one, so the weights were computed first; no weight
  // column is written.
  QTest::newRow("gist words without weight")
      << kGistText << "" << QList<int>{5} << "1 \r\n0 \r\n0 \r\n";
  QTest::newRow("weight without gist words")
      << kGistText << "" << QList<int>{6} << "4 \r\n2 \r\n2 \r\n";
  // Only the first two sentences of the gist text have the keyword flag set.
  QTest::newRow("only keywords") << kGistText << "" << QList<int>{4} << "1 \r\n1 \r\n0 \r\n";
  // Sizes 3, 2, 2 straight from the splitter.
  QTest::newRow("only sentence size") << kGistText << "" << QList<int>{1} << "4 \r\n2 \r\n2 \r\n";
  // With nothing ticked, a line is just the class token, with no trailing space.
  QTest::newRow("none ticked") << kGistText << "7 8 9" << QList<int>{} << "7\r\n8\r\n9\r\n";
  // In this layout the class is followed by "."; there are only two classes for three sentences,
  // so the third line is a bare ".".
  QTest::newRow("none ticked, Formato Quinlan")
      << kGistText << "7 8" << QList<int>{9} << "7.\r\n8.\r\n.\r\n";
}

void TMainForm2Test::gateTable() {
  QFETCH(QString, text);
  QFETCH(QString, classes);
  QFETCH(QList<int>, boxes);
  QFETCH(QString, cases);
  // Prepare unticks every box; the row's boxes are ticked afterwards, because a QList cannot be
  // passed as the initializer_list.
  Prepare(text.toStdString(), classes.toStdString(), {});
  QCheckBox* all[] = {form_->CheckBox1, form_->CheckBox2, form_->CheckBox3,
                      form_->CheckBox4, form_->CheckBox5, form_->CheckBox6,
                      form_->CheckBox7, form_->CheckBox8, form_->CheckBox9};
  for (int box : boxes) all[box - 1]->setChecked(true);
  form_->Button4->click();
  // A successful run reports exactly once.
  QCOMPARE(dialogs_->messages, std::vector<std::string>{"Done!"});
  QCOMPARE(QString::fromStdString(fixtures::ReadFile(CasePath())), cases);
  ExpectIdle();
}

void TMainForm2Test::executeWithEmptyEdit1() {
  // The edit boxes are filled and then Edit1 is emptied, so only the text path is absent.
  Prepare(kGistText, "1 2 3 ");
  form_->Memo1->SetText("An earlier text.");
  form_->Edit1->clear();
  form_->Button4->click();
  // Opening an empty name fails with the platform's open error, whose text ends in a space after
  // "file".
  QCOMPARE(dialogs_->messages, std::vector<std::string>{platform::EFOpenError("").what()});
  QCOMPARE(dialogs_->messages.front(), std::string("Cannot open file "));
  // The memo is cleared and no case file is created, so the failure happens before the case file
  // is opened.
  QVERIFY(form_->Memo1->Text().empty());
  ExpectIdle();
  QVERIFY(!std::filesystem::exists(CasePath()));
}

void TMainForm2Test::lineBreaks_data() {
  QTest::addColumn<QString>("lineBreak");
  QTest::newRow("LF") << "\n";
  QTest::newRow("CR") << "\r";
}

void TMainForm2Test::lineBreaks() {
  QFETCH(QString, lineBreak);
  // Two CRLF paragraphs, a blank line, then a third paragraph, all with CRLF breaks.
  const std::string crLf = std::string(kParagraphText) + "\r\nFifteen sixteen.\r\n";
  Prepare(crLf, "1 2 3 4 5 6 7 ");
  form_->Button4->click();
  const std::string expected = fixtures::ReadFile(CasePath());
  QVERIFY(!expected.empty());

  std::string other = crLf;
  // Replaces every CRLF with the row's one-character break. Advancing by 1 steps past the
  // replacement, so a break is never rescanned.
  for (size_t at = 0; (at = other.find("\r\n", at)) != std::string::npos;) {
    other.replace(at, 2, lineBreak.toStdString());
    at += 1;
  }
  Prepare(other, "1 2 3 4 5 6 7 ");
  form_->Button4->click();
  // Whatever breaks the file has, the memo shows CRLF and the case file is identical to the CRLF
  // run.
  QCOMPARE(form_->Memo1->Text(), crLf);
  QCOMPARE(fixtures::ReadFile(CasePath()), expected);
  // Messages accumulate across both runs, because dialogs_ is only reset in cleanup.
  QCOMPARE(dialogs_->messages, (std::vector<std::string>{"Done!", "Done!"}));
}

void TMainForm2Test::twoRunsWriteTheSameFile() {
  // Six paragraph sentences plus three gist sentences make nine case lines.
  Prepare(std::string(kParagraphText) + kGistText, "1 2 3 4 5 6 7 8 9 ");
  form_->Button4->click();
  const std::string first = fixtures::ReadFile(CasePath());
  QCOMPARE(std::count(first.begin(), first.end(), '\n'), 9);
  form_->Button4->click();
  // A second run with the same settings rewrites the file to identical contents rather than
  // appending to it.
  QCOMPARE(fixtures::ReadFile(CasePath()), first);
  form_->CheckBox9->setChecked(true);
  form_->Button4->click();
  const std::string c45 = fixtures::ReadFile(CasePath());
  form_->Button4->click();
  QCOMPARE(fixtures::ReadFile(CasePath()), c45);
  // The Formato Quinlan layout must differ from the space layout for the same text.
  QVERIFY(c45 != first);
}

void TMainForm2Test::buttonShowsTheTimeDuringARun() {
  // Every paint of the button during the run records what it shows.
  struct PaintWatcher : QObject {
    TMainForm2* form;
    QStringList captions;
    QStringList titles;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        captions << form->Button4->text();
        titles << form->windowTitle();
      }
      return false;
    }
  } watcher;
  watcher.form = form_.get();
  Prepare(kParagraphText, "");
  form_->Button4->installEventFilter(&watcher);
  QStringList atDone;
  // Runs when the completion message is shown, so it captures the state the user sees at "Done!":
  // already restored.
  dialogs_->onMessage = [&](const std::string&) {
    atDone << form_->windowTitle() << form_->Button4->text()
           << (form_->isEnabled() ? "enabled" : "disabled");
  };
  // The button shows the long time string during the run. Its first painted caption must equal the
  // time taken just before or just after the click, which allows for a second boundary passing.
  const QString before = QString::fromStdString(platform::TimeToStrLong());
  form_->Button4->click();
  const QString after = QString::fromStdString(platform::TimeToStrLong());
  form_->Button4->removeEventFilter(&watcher);

  QVERIFY(!watcher.captions.isEmpty());
  QVERIFY2(watcher.captions.first() == before || watcher.captions.first() == after,
           qPrintable(watcher.captions.first()));
  QCOMPARE(watcher.titles.first(), QStringLiteral("Wait..."));
  QCOMPARE(atDone, (QStringList{"Ternwick", "Execute", "enabled"}));
  ExpectIdle();
}

void TMainForm2Test::badInput_data() {
  QTest::addColumn<QString>("kind");
  for (const char* kind :
       {"binary text", "10 MB text", "class file is a folder", "spaces and non-ASCII letters",
        "output folder missing", "text without sentences", "case file is a link to the text"}) {
    QTest::newRow(kind) << kind;
  }
}

// Each kind changes one input after a normal Prepare. Unless a kind sets another expectation, the
// run must end with "Done!".
void TMainForm2Test::badInput() {
  QFETCH(QString, kind);
  Prepare(kParagraphText, "1 2 3 4 5 6 ");
  std::string expected = "Done!";
  if (kind == "binary text") {
    // Fixed seed, so the same 64 KiB of arbitrary bytes is used on every run.
    std::mt19937 random(7);
    std::string bytes(64 * 1024, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    fixtures::WriteFile(dir_->File("text.txt"), bytes);
  } else if (kind == "10 MB text") {
    std::string big;
    while (big.size() < 10 * 1024 * 1024) big += kParagraphText;
    fixtures::WriteFile(dir_->File("text.txt"), big);
  } else if (kind == "class file is a folder") {
    form_->Edit2->setText(QString::fromStdString(dir_->Path()));
    // Expected text is what the platform gives when reading a folder as a text file.
    expected = FileErrorMessage(dir_->Path(), false);
  } else if (kind == "spaces and non-ASCII letters") {
    // Folder and file names with spaces and accented letters travel through QString and
    // std::string as UTF-8.
    const std::string folder = dir_->File("pasta com espaços ü");
    std::filesystem::create_directory(folder);
    const std::string text = folder + "/texto ção.txt";
    fixtures::WriteFile(text, kParagraphText);
    fixtures::WriteFile(folder + "/classes é.txt", "1 2 3 4 5 6 ");
    form_->Edit1->setText(QString::fromStdString(text));
    form_->Edit2->setText(QString::fromStdString(folder + "/classes é.txt"));
    form_->Edit3->setText(QString::fromStdString(folder + "/casos ñ.txt"));
  } else if (kind == "output folder missing") {
    const std::string output = dir_->File("no such folder/cases.txt");
    form_->Edit3->setText(QString::fromStdString(output));
    expected = FileErrorMessage(output, true);
  } else if (kind == "case file is a link to the text") {
    const std::string link = dir_->File("cases-link.txt");
    // The case path is a symbolic link to the text file. The run must refuse it, and the text must
    // remain unchanged.
    std::filesystem::create_symlink(dir_->File("text.txt"), link);
    form_->Edit3->setText(QString::fromStdString(link));
    expected = "The text file and the file for the training cases are the same: " + link;
  } else if (kind == "text without sentences") {
    fixtures::WriteFile(dir_->File("text.txt"), "");
    // An earlier case file that must survive a run whose text has no sentences.
    fixtures::WriteFile(CasePath(), "earlier\r\n");
    expected = trainingcases::kNoSentenceMessage;
  }
  form_->Button4->click();
  QCOMPARE(dialogs_->messages, std::vector<std::string>{expected});
  // On success, the case file named in Edit3 must exist.
  QVERIFY(expected != "Done!" || std::filesystem::exists(Path(form_->Edit3->text())));
  if (kind == "text without sentences") QCOMPARE(fixtures::ReadFile(CasePath()), "earlier\r\n");
  if (kind == "case file is a link to the text")
    QCOMPARE(fixtures::ReadFile(dir_->File("text.txt")), std::string(kParagraphText));
  ExpectIdle();

  // The window is usable again: a good run works.
  Prepare(kParagraphText, "1 2 3 4 5 6 ", {3});
  form_->Button4->click();
  QCOMPARE(dialogs_->messages.back(), std::string("Done!"));
  QCOMPARE(fixtures::ReadFile(CasePath()), "1 1\r\n2 2\r\n3 3\r\n1 4\r\n2 5\r\n3 6\r\n");
}

QTEST_MAIN(TMainForm2Test)
#include "Main2_test.moc"
