/*
 * Gives Source Text and Summary their shared behaviour: each window adds itself to the MDI area
 * around a memo, comes to the front on demand, and minimises instead of closing.
 */
#include "summarizer/gui/TextChildWindow.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace summarizer {

TextChildWindow::TextChildWindow(QMdiArea* area, const QString& caption)
    : Memo1(new platform::MemoWidget) {
  setWidget(Memo1);
  setWindowTitle(caption);
  area->addSubWindow(this);
  show();
}

void TextChildWindow::BringToFront() {
  if (isMinimized()) showNormal();
  mdiArea()->setActiveSubWindow(this);
  raise();
}

void TextChildWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the close keeps the window and its memo alive for Form1 and Form2.
  event->ignore();
  showMinimized();
}

}  // namespace summarizer
