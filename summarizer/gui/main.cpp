/*
 * The executable's entry point, which hands everything to SummarizerMain.
 */
#include "summarizer/gui/Startup.h"

int main(int argc, char** argv) {
  return summarizer::SummarizerMain(argc, argv);
}
