// The "Source Text" window.
#pragma once

#include "summarizer/gui/TextChildWindow.h"

namespace summarizer {

inline constexpr const char* kSourceTextCaption = "Source Text";

class TForm1 : public TextChildWindow {
 public:
  explicit TForm1(QMdiArea* area);
  ~TForm1() override;
};

// The "Source Text" window while it exists.
extern TForm1* Form1;

}  // namespace summarizer
