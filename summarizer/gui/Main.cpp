/*
 * Drives Quillet's main window. It builds the menu, connects its items through OnClick, and holds
 * the state the summary run reads: SourceFileName, and CompressionRate with its check mark. The
 * file items load the Source Text memo, clear both memos or save the Summary memo. The rate items
 * hand the check mark to one item through CheckRateItem and set the rate. Summarize1Click disables
 * the window, runs the analysis steps in a fixed order inside an AnalysisRun, and lets IdleOnExit
 * restore the window. The handlers use Form1, Form2 and AboutBox, which CreateForms makes after
 * this window.
 */
#include "summarizer/gui/Main.h"

#include <QAction>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

#include "analysis/Analysis.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "summarizer/SummarizerCore.h"
#include "summarizer/gui/About.h"
#include "summarizer/gui/TextForm1.h"
#include "summarizer/gui/TextForm2.h"

namespace summarizer {

// Empty means no text is open, and Summarize1Click then does nothing.
std::string SourceFileName;
TMainForm* MainForm = nullptr;

namespace {

// Pairs of description and pattern: text files, then all files.
constexpr const char* kTextFilter = "*.txt|*.txt|*.*|*.*";
constexpr const char* kRunningCaption = "Wait...";
constexpr const char* kNoSentenceMessage = "The source text has no sentence to summarize.";

// Only ASCII digits pass, so signs, blanks, points, commas and percent signs fail. An empty string
// passes, which is why CROClick tests for emptiness first.
bool IsDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Returns the main window to idle when a summary run ends, also when one of its steps
// fails, so that a failed run leaves a usable window.
class IdleOnExit {
 public:
  explicit IdleOnExit(TMainForm* form) : form_(form) {}
  // Runs both on a normal exit and during unwinding, before the exception leaves Summarize1Click.
  ~IdleOnExit() {
    form_->setEnabled(true);
    form_->setWindowTitle(kMainCaption);
  }
  IdleOnExit(const IdleOnExit&) = delete;
  IdleOnExit& operator=(const IdleOnExit&) = delete;

 private:
  TMainForm* form_;
};

}  // namespace

// Tables.Open is the last step that can fail; if it throws, MainForm is never set.
TMainForm::TMainForm() : MdiArea(new QMdiArea) {
  setObjectName("MainForm");
  setWindowTitle(kMainCaption);
  setCentralWidget(MdiArea);
  resize(544, 375);
  move(screen()->availableGeometry().center() - rect().center());
  BuildMenu();
  OpenDialog1.Filter = kTextFilter;
  SaveDialog1.Save = true;
  SaveDialog1.Filter = kTextFilter;
  SaveDialog1.DefaultExt = "txt";
  Tables.Open();
  MainForm = this;
}

TMainForm::~TMainForm() {
  MainForm = nullptr;
}

template <typename Handler>
void TMainForm::OnClick(QAction* item, Handler handler) {
  // The lambda holds copies of the item and the handler, so both live as long as the connection.
  connect(item, &QAction::triggered, this, [item, handler](bool checked) {
    // Qt toggles a checkable item before it reports the click; the handlers move the
    // check marks themselves.
    if (item->isCheckable()) item->setChecked(!checked);
    platform::RunHandled(handler);
  });
}

void TMainForm::BuildMenu() {
  QMenuBar* MainMenu1 = menuBar();
  MainMenu1->setObjectName("MainMenu1");
  const auto named = [](auto* object, const char* name) {
    object->setObjectName(name);
    return object;
  };

  File1 = named(MainMenu1->addMenu("&File"), "File1");
  FileMenu1 = named(File1->addAction("Open source text"), "FileMenu1");
  FileMenu2 = named(File1->addAction("Close source text"), "FileMenu2");
  N1 = named(File1->addSeparator(), "N1");
  FileMenu3 = named(File1->addAction("Save summary"), "FileMenu3");
  Summarize1 = named(MainMenu1->addAction("&Summarize"), "Summarize1");
  Options1 = named(MainMenu1->addMenu("&Options"), "Options1");
  Compressionrate1 = named(Options1->addMenu("Compression rate"), "Compressionrate1");
  // Item k gets the caption k times 10 percent and the name CRk, with item 0 as Best and CRB; its
  // click passes k to CRClick.
  for (int item = 0; item < static_cast<int>(FixedRateItems.size()); ++item) {
    const QString caption = item == 0 ? QStringLiteral("Best") : QString("%1%").arg(item * 10);
    FixedRateItems[item] = Compressionrate1->addAction(caption);
    FixedRateItems[item]->setObjectName(item == 0 ? QStringLiteral("CRB")
                                                  : QString("CR%1").arg(item));
    FixedRateItems[item]->setCheckable(true);
    OnClick(FixedRateItems[item], [this, item] { CRClick(item); });
  }
  // Other stays outside the array and is connected with the other items below.
  CRO = named(Compressionrate1->addAction("Other"), "CRO");
  CRO->setCheckable(true);
  About1 = named(MainMenu1->addAction("&About"), "About1");
  Exit1 = named(MainMenu1->addAction("&Exit"), "Exit1");

  OnClick(FileMenu1, [this] { FileMenu1Click(); });
  OnClick(FileMenu2, [this] { FileMenu2Click(); });
  OnClick(FileMenu3, [this] { FileMenu3Click(); });
  OnClick(Summarize1, [this] { Summarize1Click(); });
  OnClick(CRO, [this] { CROClick(); });
  OnClick(About1, [this] { About1Click(); });
  OnClick(Exit1, [this] { Exit1Click(); });
}

void TMainForm::CheckRateItem(QAction* item) {
  // Unchecks every other rate item, so a single mark remains even after Qt has toggled one.
  for (QAction* rateItem : FixedRateItems) rateItem->setChecked(rateItem == item);
  CRO->setChecked(CRO == item);
}

void TMainForm::FormCreate() {
  SourceFileName.clear();
  // Best and rate 0.0 are set together, so the menu and the rate agree at start.
  CheckRateItem(FixedRateItems[0]);
  CompressionRate = 0.0;
  LoadMapWeights();
}

void TMainForm::FileMenu1Click() {
  // A cancelled dialog changes nothing.
  if (!platform::CurrentDialogs().Execute(OpenDialog1)) return;
  // The name is stored before the load. A file that fails to load therefore stays the current
  // source, with an empty memo and the old caption.
  SourceFileName = OpenDialog1.FileName;
  Form1->Memo1->Clear();
  Form1->Memo1->LoadFromFile(SourceFileName);
  Form1->setWindowTitle(QString::fromStdString(SourceFileName));
  Form1->BringToFront();
}

void TMainForm::FileMenu2Click() {
  // Clears both windows but leaves the rate and its check mark as they were.
  SourceFileName.clear();
  Form1->Memo1->Clear();
  Form1->setWindowTitle(kSourceTextCaption);
  Form2->Memo1->Clear();
}

void TMainForm::FileMenu3Click() {
  if (!platform::CurrentDialogs().Execute(SaveDialog1)) return;
  Form2->Memo1->SaveToFile(SaveDialog1.FileName);
}

void TMainForm::CRClick(int item) {
  CheckRateItem(FixedRateItems[item]);
  // Item 3 gives 30.0 / 100.0, that is 0.3; item 0 gives 0.0, which is Best.
  CompressionRate = (10.0 * item) / 100.0;
}

void TMainForm::CROClick() {
  // A rate of 0.0, whether from Best or from a reset, offers 40; otherwise the rate is offered in
  // percent, so 0.3 offers 30.
  const double offered = CompressionRate == 0.0 ? 40.0 : CompressionRate * 100.0;
  const std::string defaultText = platform::FloatToStr(offered);
  std::string answer;
  // Asks again with the same default until the answer is empty or all digits.
  do {
    answer = platform::CurrentDialogs().InputBox(kMainCaption, "Compression rate", defaultText);
  } while (!answer.empty() && !IsDigits(answer));
  // An empty answer keeps the previous item and rate.
  if (answer.empty()) return;
  CheckRateItem(CRO);
  CompressionRate = platform::StrToFloat(answer) / 100.0;
  // Anything at or above 100 percent becomes 0.0: 250 gives 2.5, which is reset to 0.0, while
  // Other keeps the mark.
  if (!(CompressionRate < 1.0)) CompressionRate = 0.0;
}

void TMainForm::About1Click() {
  // Needs the about box that CreateForms makes; the dialog runs modally.
  AboutBox->exec();
}

void TMainForm::Exit1Click() {
  close();
}

void TMainForm::Summarize1Click() {
  // The check is on the file name, not the memo, so typed text with no file open is not
  // summarized.
  if (SourceFileName.empty()) return;
  setWindowTitle(kRunningCaption);
  // Disabling blocks menu clicks during the run; IdleOnExit enables the window again.
  setEnabled(false);
  // The run processes no window message; painting now shows "Wait..." while it lasts.
  repaint();
  {
    // Declared before the run, so it is destroyed after it and restores the window once the lists
    // are freed.
    IdleOnExit idle(this);
    analysis::AnalysisRun run;  // empty lists now, freed when the run ends or fails
    ClearMapUsedFlags();
    // Reads the memo's current text, edits included, not the file on disk.
    analysis::SplitSentences(Form1->Memo1->Text(), Tables.Table1, {});
    // Later steps need at least one sentence.
    if (!analysis::SentenceList) throw platform::Exception(kNoSentenceMessage);
    analysis::ComputeAllFeatures(Tables, {});
    ClassifySentences();
    SelectSentences();
    WriteDebugReport();
    ShowSummary(*Form2->Memo1);
  }
  // Reached only when no step threw; a failure skips both the message and the switch to Summary.
  platform::CurrentDialogs().ShowMessage("Done!");
  Form2->BringToFront();
}

}  // namespace summarizer
