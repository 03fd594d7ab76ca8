// The icon that all of Quillet's windows carry.
#pragma once

#include <QIcon>

namespace summarizer {

// A 32 by 32 picture in the 16 colours of the classic palette: a written page and a quill.
QIcon QuilletIcon();

}  // namespace summarizer
