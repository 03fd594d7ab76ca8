#include <unistd.h>

#include <string>

#include "analysis/AnalysisLists.h"
#include "platform/TextFile.h"
#include "summarizer/SummarizerCore.h"

namespace summarizer {

namespace {

// The sentence's words joined by spaces, then ". ". A `text` that ends with '#' (a
// delimiter stood before the terminator) ends with its last word all the same.
void AppendSentenceBody(const std::string& text, std::string& out) {
  if (text.empty()) return;
  size_t n = text.size();
  if (text[n - 1] == '#') --n;
  for (size_t i = 0; i < n; ++i) out += text[i] == '#' ? ' ' : text[i];
  out += ". ";
}

// Writes the summary text of the selected sentences to "_sum_temp.txt".
void WriteSummaryFile() {
  platform::TextFile file(kTempSummaryFileName);
  file.Rewrite();
  try {
    bool first = true;
    bool pendingBreak = false;
    std::string piece;
    for (const analysis::frase* s = analysis::SentenceList; s; s = s->next) {
      if (s->selected) {
        piece.clear();
        if (first)
          piece = "\t";
        else if (pendingBreak)
          piece = "\r\n\t";
        pendingBreak = false;
        AppendSentenceBody(s->text, piece);
        file.Write(piece);
        first = false;
      }
      if (s->endsParagraph) pendingBreak = true;
    }
    file.Close();
  } catch (...) {
    // A full disk or a file-size limit leaves no partial temporary file behind.
    unlink(kTempSummaryFileName);
    throw;
  }
}

}  // namespace

void ShowSummary(platform::Memo& summary) {
  WriteSummaryFile();

  // The memo is cleared only now, so a file that could not be written leaves its text.
  summary.Clear();
  summary.LoadFromFile(kTempSummaryFileName);
  platform::EraseFile(kTempSummaryFileName);
}

}  // namespace summarizer
