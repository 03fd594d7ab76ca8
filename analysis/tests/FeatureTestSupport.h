// Set-up shared by the tests of the feature steps: the three lexical tables built from a
// few rows, and the lists of one run, freed when the test ends.
#pragma once

#include <string>
#include <vector>

#include "analysis/Analysis.h"
#include "platform/tests/TestFixtures.h"

namespace featuretest {

// Rows are tab-separated, one a line: "form\tcanonical" for the lexicon, one word for
// the stop and cue words; \N is a null field.
class FeatureRun {
 public:
  explicit FeatureRun(const std::string& lexiconRows = "", const std::string& stopRows = "",
                      const std::string& cueRows = "")
      : fixture_(lexiconRows, stopRows, cueRows) {
    tables_.Open();
  }

  platform::TTable& Lexicon() { return tables_.Table1; }
  platform::TTable& Stoplist() { return tables_.Table2; }
  platform::TTable& Cues() { return tables_.Table3; }

  // Splits `text` and applies the stop-word table, as every run starts.
  void Split(const std::string& text) {
    analysis::SplitSentences(text, Lexicon(), {});
    analysis::ApplyStoplist(Stoplist());
  }

  // Appends a sentence with this '#'-joined text, as the splitter would have made it.
  static analysis::frase* AddSentence(const std::string& text, uint8_t endsParagraph = 0) {
    auto* s = new analysis::frase;
    s->text = text;
    s->size = text.empty() ? 0 : 1;
    for (size_t i = 0; i + 1 < text.size(); ++i) s->size += text[i] == '#';
    s->endsParagraph = endsParagraph;
    analysis::AppendSentence(s);
    return s;
  }

  static std::vector<analysis::frase*> Sentences() {
    std::vector<analysis::frase*> all;
    for (analysis::frase* s = analysis::SentenceList; s; s = s->next) all.push_back(s);
    return all;
  }

  static std::vector<std::string> Words(const analysis::palavraskg* list) {
    std::vector<std::string> words;
    for (; list; list = list->next) words.push_back(list->word);
    return words;
  }

  // The tokens of `text`, all of them.
  std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    analysis::ForEachSentenceToken(text, Lexicon(), [&](const std::string& token) {
      tokens.push_back(token);
      return false;
    });
    return tokens;
  }

 private:
  fixtures::LexicalFixture fixture_;
  analysis::LexicalTables tables_;
  analysis::AnalysisRun run_;
};

// A notification that counts its calls.
struct Counter {
  long long calls = 0;
  analysis::ProgressNotify Notify() {
    return [this] { ++calls; };
  }
};

}  // namespace featuretest
