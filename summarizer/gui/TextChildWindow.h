// The layout that "Source Text" and "Summary" share: an MDI child window filled by an
// editable memo.
#pragma once

#include <QMdiSubWindow>

#include "platform/qt/MemoWidget.h"

class QMdiArea;

namespace summarizer {

class TextChildWindow : public QMdiSubWindow {
 public:
  // Adds itself to `area`, shown at the area's default place and size.
  TextChildWindow(QMdiArea* area, const QString& caption);

  // Shows the window in front of the other child windows, restored when minimised.
  void BringToFront();

  platform::MemoWidget* Memo1;

 protected:
  // A child window is never destroyed by closing: it is minimised.
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace summarizer
