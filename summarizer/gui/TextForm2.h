// The "Summary" window.
#pragma once

#include "summarizer/gui/TextChildWindow.h"

namespace summarizer {

class TForm2 : public TextChildWindow {
 public:
  explicit TForm2(QMdiArea* area);
  ~TForm2() override;
};

// The "Summary" window while it exists.
extern TForm2* Form2;

}  // namespace summarizer
