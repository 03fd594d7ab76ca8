// Ternwick's only window: the three file choices, the feature boxes, the memo with the
// input text, and the "Execute" run.
#pragma once

#include <memory>
#include <string>

#include <QWidget>

#include "analysis/FeatureClasses.h"
#include "analysis/LexicalTables.h"
#include "platform/Dialogs.h"
#include "trainingcases/ExecuteRun.h"
#include "trainingcases/ProgressClock.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class MemoWidget;
}

class TMainForm2 : public QWidget {
 public:
  // Builds the window and opens its three lexical tables; raises the table layer's error.
  TMainForm2();

  // Ticks the eight feature boxes in order, then unticks "Formato Quinlan".
  void FormCreate();

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();

  // The run's progress notification: the time of day on Button4, painted at once.
  void ShowProgress();

  // The ticks of CheckBox1 to CheckBox8.
  trainingcases::FeatureSelection Selection() const;

  analysis::LexicalTables Tables;  // Table1, Table2, Table3
  platform::FileDialogRequest OpenDialog1;
  platform::FileDialogRequest SaveDialog1;

  QFrame* Bevel2;
  QFrame* Bevel1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLineEdit* Edit1;
  QPushButton* Button1;
  QLineEdit* Edit2;
  QPushButton* Button2;
  QLineEdit* Edit3;
  QPushButton* Button3;
  QGroupBox* GroupBox1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox6;
  QCheckBox* CheckBox7;
  QCheckBox* CheckBox8;
  QPushButton* Button4;
  platform::MemoWidget* Memo1;
  QCheckBox* CheckBox9;

 private:
  void Execute();
  // Back to Idle: captions "Ternwick" and "Execute", then enabled.
  void RestoreIdle();

  trainingcases::ProgressClock progressClock_;
};

// The program's one window, created at start-up.
extern TMainForm2* MainForm2;

// Start-up's part of the window: creates it (its tables open), then runs FormCreate. An
// error of FormCreate is shown and start-up goes on; when the tables cannot be opened the
// error is shown and no window is made (null).
std::unique_ptr<TMainForm2> CreateMainForm2();
