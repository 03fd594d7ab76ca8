// Splits arbitrary bytes as a text and checks what every split must give: no sentence text
// begins with '#' or holds "##", each size counts the '#'-separated pieces of its text, every
// word of a sentence is counted in WordList under its canonical form, and the notification
// comes once per byte. The result must also equal a literal, character-by-character reading
// of the splitting rules (whose look-ahead rescans the text for every dot).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "analysis/AnalysisLists.h"
#include "analysis/CharClasses.h"
#include "analysis/LexicalTables.h"
#include "analysis/Splitter.h"
#include "platform/Errors.h"
#include "platform/tests/TestFixtures.h"

namespace {

using analysis::CharPos;

struct Sentence {
  std::string text;
  int32_t size;
  uint8_t endsParagraph;
  bool operator==(const Sentence&) const = default;
};
using Words = std::vector<std::pair<std::string, double>>;

platform::TTable* Lexicon = nullptr;

void Check(bool condition) {
  if (!condition) std::abort();
}

// The rules read literally: IsSentenceEnd scans ahead for every dot, words are counted with
// a linear search.
void ReferenceSplit(const std::string& text, std::vector<Sentence>& sentences, Words& words) {
  std::string s, w;
  int32_t n = 0;
  auto flush = [&] {
    const std::string canonical = analysis::CanonicalWord(w, *Lexicon);
    ++n;
    w.clear();
    for (auto& [word, frequency] : words)
      if (word == canonical) {
        frequency += 1.0;
        return;
      }
    words.emplace_back(canonical, 1.0);
  };
  const size_t length = text.size();
  for (size_t i = 0; i < length; ++i) {
    CharPos = static_cast<int32_t>(i + 1);
    const auto c = static_cast<unsigned char>(text[i]);
    if (analysis::IsWordChar(c) || analysis::IsPunctuation(c) ||
        (c == '.' && !analysis::IsSentenceEnd(text, c))) {
      s += static_cast<char>(c);
      w += static_cast<char>(c);
    } else if (analysis::IsSentenceEnd(text, c)) {
      if (!w.empty()) flush();
      size_t j = i + 1;
      while (j < length && text[j] == ' ') ++j;
      const bool lineBreak = j + 1 < length && ((text[j] == '\r' && text[j + 1] == '\n') ||
                                                (text[j] == '\n' && text[j + 1] == '\r'));
      sentences.push_back({s, n, static_cast<uint8_t>(lineBreak ? 1 : 0)});
      s.clear();
      n = 0;
    } else if (!w.empty()) {
      flush();
      s += '#';
    }
  }
}

void CheckSentence(const analysis::frase& sentence) {
  const std::string& text = sentence.text;
  Check(text.empty() || text[0] != '#');
  Check(text.find("##") == std::string::npos);
  Check(sentence.endsParagraph <= 1);
  int32_t pieces = 0;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find('#', start), text.size());
    const std::string word = text.substr(start, end - start);
    ++pieces;
    Check(analysis::FindWord(analysis::CanonicalWord(word, *Lexicon)) != nullptr);
    start = end + 1;
  }
  Check(sentence.size == pieces);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The tables are read whole at Open, so the fixture's folder may go right after.
  fixtures::LexicalFixture fixture(
      "ran\trun\ndogs\tdog\ne.g.\tExempli Gratia\n\tvazio\nnulo\t\\N\n", "", "");
  static platform::TTable table;
  table.DatabaseName = analysis::kDatabaseAlias;
  table.TableName = analysis::kLexiconTable;
  table.Open();
  Lexicon = &table;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::vector<Sentence> expectedSentences;
  Words expectedWords;
  bool expectedFailure = false;
  try {
    ReferenceSplit(text, expectedSentences, expectedWords);
  } catch (const platform::Exception&) {
    expectedFailure = true;  // the null canonical form of "nulo"
  }

  analysis::AnalysisRun run;
  size_t notifications = 0;
  bool failed = false;
  try {
    analysis::SplitSentences(text, *Lexicon, [&] { ++notifications; });
  } catch (const platform::Exception&) {
    failed = true;
  }
  Check(failed == expectedFailure);
  Check(failed ? notifications <= size : notifications == size);

  std::vector<Sentence> sentences;
  for (const analysis::frase* s = analysis::SentenceList; s; s = s->next) {
    CheckSentence(*s);
    sentences.push_back({s->text, s->size, s->endsParagraph});
  }
  Words words;
  for (const analysis::palavra* p = analysis::WordList; p; p = p->next)
    words.emplace_back(p->word, p->frequency);
  Check(sentences == expectedSentences);
  Check(words == expectedWords);
  return 0;
}
