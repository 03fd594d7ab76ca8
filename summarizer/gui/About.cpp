/*
 * Builds the fixed-size About dialog by hand: a framed panel holding the bold, centred product
 * name, and a default OK button that accepts the dialog. The constructor publishes the box through
 * AboutBox and the destructor clears it, so About1Click can reach the box while it exists.
 */
#include "summarizer/gui/About.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace summarizer {

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      Panel1(new QFrame(this)),
      ProductName(new QLabel("Quillet", Panel1)),
      OKButton(new QPushButton("OK", this)) {
  setWindowTitle("About");
  setFixedSize(192, 148);

  // Lowered outside, raised inside: a groove around the panel.
  Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Panel1->setGeometry(8, 8, 176, 97);
  QFont bold = ProductName->font();
  bold.setBold(true);
  ProductName->setFont(bold);
  ProductName->setAlignment(Qt::AlignCenter);
  // Placed after the frame style is set, so the label fills the panel inside its border.
  ProductName->setGeometry(Panel1->contentsRect());

  OKButton->setGeometry(58, 114, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  AboutBox = this;
}

TAboutBox::~TAboutBox() {
  AboutBox = nullptr;
}

void TAboutBox::OKButtonClick() {
  accept();
}

void TAboutBox::showEvent(QShowEvent* event) {
  move(screen()->availableGeometry().center() - rect().center());
  QDialog::showEvent(event);
}

}  // namespace summarizer
