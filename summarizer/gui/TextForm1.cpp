/*
 * The Source Text window; Form1 points at it from construction until destruction.
 */
#include "summarizer/gui/TextForm1.h"

namespace summarizer {

TForm1* Form1 = nullptr;

TForm1::TForm1(QMdiArea* area) : TextChildWindow(area, kSourceTextCaption) {
  Form1 = this;
}

TForm1::~TForm1() {
  Form1 = nullptr;
}

}  // namespace summarizer
