// The about box, shown modally by "&About".
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace summarizer {

class TAboutBox : public QDialog {
 public:
  explicit TAboutBox(QWidget* parent);
  ~TAboutBox() override;

  void OKButtonClick();

  QFrame* Panel1;
  QLabel* ProductName;
  QPushButton* OKButton;

 protected:
  // Centred on the screen, not on the main window.
  void showEvent(QShowEvent* event) override;
};

// The about box while it exists.
extern TAboutBox* AboutBox;

}  // namespace summarizer
