#include <unistd.h>

#include <string>

#include "analysis/AnalysisLists.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"
#include "summarizer/SummarizerCore.h"

namespace summarizer {

std::string DefaultReportPath() {
  return "/tmp/debug-" + std::to_string(geteuid()) + ".txt";
}

std::string ReportPath = DefaultReportPath();

namespace {

const char* FlagText(uint8_t flag) {
  return flag == 1 ? "True " : "False ";
}

std::string ReportText() {
  using platform::FloatToStr;
  using platform::IntToStr;
  std::string out;
  out += "Text size: " + IntToStr(TextSize) + "\r\n";
  out += "Summary size: " + IntToStr(SummarySize);
  out += "\r\n\r\nKeywords: ";
  for (const analysis::palavraskg* k = analysis::KeywordList; k; k = k->next) out += k->word + " ";
  out += "\r\n\r\nGistwords: ";
  for (const analysis::palavraskg* g = analysis::GistWordList; g; g = g->next) out += g->word + " ";
  out += "\r\n\r\nWords frequency:\r\n\r\n";
  for (const analysis::palavra* w = analysis::WordList; w; w = w->next)
    out += w->word + ": " + FloatToStr(w->frequency) + "\r\n";
  out += "\r\nSentences:\r\n\r\n";
  for (const analysis::frase* s = analysis::SentenceList; s; s = s->next) {
    out += IntToStr(s->size) + " ";
    out += s->textLocation + " ";
    out += s->paragraphLocation + " ";
    out += FlagText(s->hasKeyword);
    out += FlagText(s->hasGistWord);
    out += FloatToStr(s->weight) + " ";
    out += FloatToStr(s->tfIsf) + " ";
    out += FlagText(s->hasCuePhrase);
    out += FloatToStr(s->mapClass) + "\r\n";
  }
  return out;
}

}  // namespace

void WriteDebugReport() {
  const std::string text = ReportText();
  // The fixed path lies in a folder that every user can write: whatever another user left
  // there (a link, a pipe, a file of theirs) is refused, and the report, which holds the
  // text's sentences, is readable by its owner only.
  platform::TextFile file(ReportPath);
  file.Rewrite(platform::WriteAccess::OwnFileOnly);
  file.Write(text);
  file.Close();
}

}  // namespace summarizer
