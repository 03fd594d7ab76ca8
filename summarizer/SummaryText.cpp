#include <string>

#include "analysis/AnalysisLists.h"
#include "platform/TemporaryFile.h"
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

// The summary text of the selected sentences.
std::string SummaryText() {
  std::string text;
  bool first = true;
  bool pendingBreak = false;
  for (const analysis::frase* s = analysis::SentenceList; s; s = s->next) {
    if (s->selected) {
      if (first)
        text += '\t';
      else if (pendingBreak)
        text += "\r\n\t";
      pendingBreak = false;
      AppendSentenceBody(s->text, text);
      first = false;
    }
    if (s->endsParagraph) pendingBreak = true;
  }
  return text;
}

}  // namespace

void ShowSummary(platform::Memo& summary) {
  // The current directory may be a folder that other users and other runs share: the run
  // writes a new file of its own there and reads the summary back from that file.
  platform::TemporaryFile file(kTempSummaryFileName);
  file.Write(SummaryText());

  // The memo is cleared only now, so a file that could not be written leaves its text.
  summary.Clear();
  summary.LoadFromBytes(file.ReadBack());
  file.Erase();
}

}  // namespace summarizer
