// Quillet's start-up, up to the message loop.
#pragma once

#include <memory>

#include "summarizer/gui/Main.h"

namespace summarizer {

// Creates the main window (its tables open, then FormCreate), the about box, "Source
// Text" and "Summary", in that order. An error of FormCreate is shown and start-up goes
// on; when the tables cannot be opened the error is shown and no window is made (null).
// The main window owns the others.
std::unique_ptr<TMainForm> CreateForms();

// The program: start-up, then the message loop; 1 when the main window cannot be made.
int SummarizerMain(int argc, char** argv);

}  // namespace summarizer
