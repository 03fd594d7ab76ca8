/*
 * Builds a fixed-size window with every control at a fixed pixel position, wires its four buttons,
 * and runs a training-case run from Button4. Buttons 1 to 3 fill the three path edits from the
 * open and save dialogs, and Button1 also loads the chosen text into the memo. Execute reloads the
 * memo from Edit1's path, gathers the ticks and paths into RunSettings, and hands the memo text to
 * ExecuteRun, with ShowProgress as the progress callback. During a run the window is disabled and
 * titled "Wait...", and Button4 shows the clock. RestoreIdle undoes all of this, also when the run
 * raises inside RunHandled, through which every click handler runs.
 */
#include "trainingcases/gui/Main2.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "platform/qt/MemoWidget.h"

// Start-up sets this to the window it shows and clears it after the message loop; it is null
// otherwise.
TMainForm2* MainForm2 = nullptr;

namespace {

constexpr const char* kCaption = "Ternwick";
// The title during a run; RestoreIdle puts kCaption back.
constexpr const char* kRunningCaption = "Wait...";
// Button4's idle caption; during a run the clock's text replaces it.
constexpr const char* kExecuteCaption = "Execute";

// Controls keep their designer names as object names.
template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(QString::fromUtf8(name));
  control->setGeometry(left, top, width, height);
  return control;
}

QFrame* Bevel(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* bevel = Place(new QFrame(parent), name, left, top, width, height);
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  return bevel;
}

// Serves any control whose constructor takes a caption and a parent: QLabel, QPushButton,
// QGroupBox and QCheckBox here.
template <typename Control>
Control* Captioned(QWidget* parent, const char* name, const char* caption, int left, int top,
                   int width, int height) {
  return Place(new Control(QString::fromUtf8(caption), parent), name, left, top, width, height);
}

// A label sizes itself to its caption at the window's font.
QLabel* AutoSizeLabel(QWidget* parent, const char* name, const char* caption, int left, int top,
                      int width, int height) {
  QLabel* label = Captioned<QLabel>(parent, name, caption, left, top, width, height);
  // The given width and height are only a first geometry; sizeHint replaces both, so the caption
  // is not cut at the designer's size.
  label->resize(label->sizeHint());
  return label;
}

// A check box at least as wide as its indicator and caption need, as far as its parent
// has room.
QCheckBox* FittedCheckBox(QWidget* parent, const char* name, const char* caption, int left, int top,
                          int width, int height) {
  QCheckBox* box = Captioned<QCheckBox>(parent, name, caption, left, top, width, height);
  // Set before sizeHint is read, so the width is measured at the font the box draws with.
  box->setFont(parent->window()->font());
  // Room runs from left to the parent's right content edge; for example, a right edge of 352 gives
  // a box at left 8 at most 345 pixels.
  const int room = parent->contentsRect().right() + 1 - left;
  // The hint can only widen the designer width, and the room cap wins over both, so a caption
  // wider than the room is cut.
  box->resize(std::min(std::max(width, box->sizeHint().width()), room), height);
  return box;
}

// A group box caption wider than the box at the window's font is drawn a little narrower,
// at the same face and pixel height, until it fits. The boxes inside keep the window's
// font (FittedCheckBox sets it on them).
void FitGroupBoxCaption(QGroupBox* group) {
  QFont font = group->font();
  // The first measure uses the unchanged font, so a title that fits keeps it; after setting 50
  // percent the loop stops whether or not the title fits.
  for (int stretch = 99;
       stretch >= 50 && QFontMetrics(font).horizontalAdvance(group->title()) > group->width();
       --stretch) {
    font.setStretch(stretch);
  }
  group->setFont(font);
}

// Ternwick's icon: a small table of cases whose last column, the class, stands out.
QIcon WindowIcon() {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Squares of 6 pixels, 7 apart from 3: column 3 spans 24 to 29, leaving a 2-pixel margin in
      // 32.
      painter.fillRect(3 + 7 * column, 3 + 7 * row, 6, 6, column == 3 ? Qt::darkGreen : Qt::gray);
    }
  }
  return QIcon(picture);
}

std::string EditPath(const QLineEdit* edit) {
  // The edit's text as typed, converted to UTF-8 with no trimming; an empty edit gives an empty
  // path.
  return edit->text().toStdString();
}

}  // namespace

// No maximize button is requested, which matches the fixed size set below.
TMainForm2::TMainForm2()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("MainForm2"));
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowIcon(WindowIcon());
  // 8 points at 96 pixels per inch, as a pixel height so that the screen's resolution does
  // not change it; where the family is missing, fontconfig's sans-serif face stands in.
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  font.setStretch(QFont::Unstretched);  // kept by controls that set the window's font
  setFont(font);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  // Nothing lays the controls out again, so their absolute positions below hold only at this size.
  setFixedSize(696, 504);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centres the window on the primary screen's available area; with no screen it stays where Qt
    // puts it.
    move(screen->availableGeometry().center() - rect().center());
  }

  // The bevels are created before the labels and edits, so those siblings are stacked above them.
  Bevel2 = Bevel(this, "Bevel2", 8, 160, 361, 57);
  Bevel1 = Bevel(this, "Bevel1", 8, 24, 361, 105);
  Label1 = AutoSizeLabel(this, "Label1", "File with the text for generating the training data", 16,
                         32, 223, 13);
  Label2 =
      AutoSizeLabel(this, "Label2", "File with the classes for the sentences from the text above",
                    16, 80, 273, 13);
  Label3 = AutoSizeLabel(this, "Label3", "File for the generated training cases", 16, 168, 168, 13);
  Label4 = AutoSizeLabel(this, "Label4", "Input", 8, 8, 24, 13);
  Label5 = AutoSizeLabel(this, "Label5", "Output", 8, 144, 32, 13);
  Label6 = AutoSizeLabel(this, "Label6", "Text", 384, 8, 21, 13);
  Edit1 = Place(new QLineEdit(this), "Edit1", 16, 48, 281, 21);
  Button1 = Captioned<QPushButton>(this, "Button1", "Search", 304, 46, 57, 25);
  Edit2 = Place(new QLineEdit(this), "Edit2", 16, 96, 281, 21);
  Button2 = Captioned<QPushButton>(this, "Button2", "Search", 304, 94, 57, 25);
  Edit3 = Place(new QLineEdit(this), "Edit3", 16, 184, 281, 21);
  Button3 = Captioned<QPushButton>(this, "Button3", "Search", 304, 182, 57, 25);
  GroupBox1 = Captioned<QGroupBox>(
      this, "GroupBox1", " Features to extract from sentences for building the training data ", 8,
      240, 361, 217);
  // Fitted right after Place has given the group its final width, which the loop measures against.
  FitGroupBoxCaption(GroupBox1);
  CheckBox1 = FittedCheckBox(GroupBox1, "CheckBox1", "Sentence size", 8, 24, 97, 17);
  CheckBox2 = FittedCheckBox(GroupBox1, "CheckBox2", "Sentence location in text", 8, 48, 161, 17);
  CheckBox3 =
      FittedCheckBox(GroupBox1, "CheckBox3", "Sentence location in paragraph", 8, 72, 193, 17);
  CheckBox4 = FittedCheckBox(GroupBox1, "CheckBox4", "Presence of keywords", 8, 96, 129, 17);
  CheckBox5 = FittedCheckBox(GroupBox1, "CheckBox5", "Presence of words from the gist sentence", 8,
                             120, 217, 17);
  CheckBox6 = FittedCheckBox(GroupBox1, "CheckBox6", "Sentence weight using words distribution", 8,
                             144, 241, 17);
  CheckBox7 = FittedCheckBox(GroupBox1, "CheckBox7", "Term frequency - inverse sentence frequency",
                             8, 168, 233, 17);
  CheckBox8 = FittedCheckBox(GroupBox1, "CheckBox8", "Presence of cue phrases", 8, 192, 153, 17);
  Button4 = Captioned<QPushButton>(this, "Button4", kExecuteCaption, 310, 472, 75, 25);
  Memo1 = Place(new platform::MemoWidget(this), "Memo1", 384, 24, 305, 433);
  // Read-only, because Execute reloads the memo from Edit1 before each run and writes from that
  // text.
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // This box's parent is the window, so its room reaches the window's right edge: 696 - 392 = 304.
  CheckBox9 = FittedCheckBox(this, "CheckBox9", "Formato Quinlan", 392, 476, 105, 17);

  // Top to bottom through the form; CheckBox9 comes last, after the memo, although it sits beside
  // Button4.
  QWidget* tabOrder[] = {Edit1,     Button1,   Edit2,     Button2,   Edit3,     Button3,
                         CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6,
                         CheckBox7, CheckBox8, Button4,   Memo1,     CheckBox9};
  for (size_t i = 0; i + 1 < std::size(tabOrder); ++i) {
    QWidget::setTabOrder(tabOrder[i], tabOrder[i + 1]);
  }

  // Only SaveDialog1 is marked as a save request; OpenDialog1 serves Button1 and Button2.
  SaveDialog1.Save = true;

  connect(Button1, &QPushButton::clicked, this, &TMainForm2::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TMainForm2::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TMainForm2::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TMainForm2::Button4Click);

  // Opened last, after the widgets exist; its error leaves the constructor, and CreateMainForm2
  // turns that into a null window.
  Tables.Open();
}

std::unique_ptr<TMainForm2> CreateMainForm2() {
  std::unique_ptr<TMainForm2> form;
  // A failed construction leaves form empty, so null is returned and FormCreate never runs.
  if (!platform::RunHandled([&] { form = std::make_unique<TMainForm2>(); })) return nullptr;
  // Its result is ignored, so a window whose FormCreate raised is still returned.
  platform::RunHandled([&] { form->FormCreate(); });
  return form;
}

void TMainForm2::FormCreate() {
  for (QCheckBox* box :
       {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8}) {
    box->setChecked(true);
  }
  CheckBox9->setChecked(false);
}

void TMainForm2::Button1Click() {
  platform::RunHandled([this] {
    // A cancelled dialog leaves the edit and the memo as they were.
    if (!platform::CurrentDialogs().Execute(OpenDialog1)) return;
    Edit1->setText(QString::fromStdString(OpenDialog1.FileName));
    Memo1->Clear();
    Memo1->LoadFromFile(OpenDialog1.FileName);
  });
}

void TMainForm2::Button2Click() {
  platform::RunHandled([this] {
    if (!platform::CurrentDialogs().Execute(OpenDialog1)) return;
    // The class file is only chosen here; the case writer reads it first during a run.
    Edit2->setText(QString::fromStdString(OpenDialog1.FileName));
  });
}

void TMainForm2::Button3Click() {
  platform::RunHandled([this] {
    if (!platform::CurrentDialogs().Execute(SaveDialog1)) return;
    Edit3->setText(QString::fromStdString(SaveDialog1.FileName));
  });
}

void TMainForm2::Button4Click() {
  platform::RunHandled([this] { Execute(); });
}

void TMainForm2::Execute() {
  Memo1->Clear();
  // Read again from whatever Edit1 now holds, even a path typed by hand, before the busy state
  // begins.
  Memo1->LoadFromFile(EditPath(Edit1));
  {
    // However the run ends, the window goes back to Idle before any message is shown.
    struct IdleOnExit {
      TMainForm2* form;
      ~IdleOnExit() { form->RestoreIdle(); }
    } idleOnExit{this};
    setWindowTitle(QString::fromUtf8(kRunningCaption));
    ShowProgress();
    // Disabling the window disables every child, so no button can start a second run while this
    // one goes on.
    setEnabled(false);

    trainingcases::RunSettings settings;
    settings.selection = Selection();
    settings.quinlanFormat = CheckBox9->isChecked();
    settings.textPath = EditPath(Edit1);
    settings.classPath = EditPath(Edit2);
    settings.casePath = EditPath(Edit3);
    // A run of reports shows what its last one would: the time at its end.
    const analysis::ProgressNotify progress([this] { ShowProgress(); },
                                            [this](uint64_t) { ShowProgress(); });
    // The memo now holds the file named by textPath, so the analysed text and the refused path
    // agree.
    trainingcases::ExecuteRun(Memo1->Text(), Tables, settings, progress);
  }
  // Reached only when ExecuteRun returns; if it raises, the destructor above restores Idle and
  // RunHandled reports the error.
  platform::CurrentDialogs().ShowMessage("Done!");
}

void TMainForm2::RestoreIdle() {
  setWindowTitle(QString::fromUtf8(kCaption));
  Button4->setText(QString::fromUtf8(kExecuteCaption));
  // Setting the second back lets the next run's first ShowProgress paint the time, even within the
  // same second.
  progressClock_.Reset();
  setEnabled(true);
}

void TMainForm2::ShowProgress() {
  // Most reports end here, because the text changes at most once a second.
  if (!progressClock_.Advance()) return;
  Button4->setText(QString::fromStdString(progressClock_.Text()));
  // The run keeps control until it ends and the event loop does not run meanwhile, so the button
  // is painted at once.
  repaint();
}

trainingcases::FeatureSelection TMainForm2::Selection() const {
  trainingcases::FeatureSelection selection;
  const QCheckBox* boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4,
                              CheckBox5, CheckBox6, CheckBox7, CheckBox8};
  // Box i becomes feature i, so CheckBox1 maps to kSize and CheckBox8 to kCuePhrases in
  // ExecuteRun's order.
  for (int i = 0; i < analysis::kFeatureCount; ++i) selection.feature[i] = boxes[i]->isChecked();
  return selection;
}
