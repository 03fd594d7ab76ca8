/*
 * The Summary window; Form2 points at it from construction until destruction.
 */
#include "summarizer/gui/TextForm2.h"

namespace summarizer {

TForm2* Form2 = nullptr;

TForm2::TForm2(QMdiArea* area) : TextChildWindow(area, "Summary") {
  Form2 = this;
}

TForm2::~TForm2() {
  Form2 = nullptr;
}

}  // namespace summarizer
