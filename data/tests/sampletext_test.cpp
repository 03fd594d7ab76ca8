// The whole analysis over the shipped sample texts with the shipped tables: the lexicon
// merges inflected forms, the stop list takes the function words out of the keywords,
// and the cue words mark sentences.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "analysis/Analysis.h"
#include "data/tests/DefaultTables.h"
#include "platform/Memo.h"

namespace {

using datatest::W;

std::string SamplePath(const char* name) {
  return std::string(QUILLET_SOURCE_DIR) + "/data/samples/" + name;
}

// Runs the feature steps of a summary run over a sample and frees the lists at the end.
class SampleRun {
 public:
  SampleRun(const char* sample, analysis::LexicalTables& t) {
    platform::TextMemo memo;
    memo.LoadFromFile(SamplePath(sample));
    analysis::ResetAnalysis();
    analysis::SplitSentences(memo.Text(), t.Table1, {});
    analysis::ComputeAllFeatures(t, {});
  }
  ~SampleRun() { analysis::FreeAnalysis(); }

  // The word's entry of WordList, or nullptr.
  static const analysis::palavra* Entry(const std::string& word) {
    for (const analysis::palavra* p = analysis::WordList; p; p = p->next)
      if (p->word == word) return p;
    return nullptr;
  }
};

// The commonest words of Portuguese prose, all function words.
constexpr const char* kFunctionWords[] = {
    "de",     "a",     "o",   "que", "e",   "do",   "da", "em",     "um",   "para", "é",
    "com",    "não",   "uma", "os",  "no",  "se",   "na", "por",    "mais", "as",   "dos",
    "como",   "mas",   "foi", "ao",  "das", "tem",  "à",  "seu",    "sua",  "ou",   "ser",
    "quando", "muito", "há",  "nos", "já",  "está", "eu", "também", "só",   "pelo", "pela"};

class SampleTextTest : public ::testing::TestWithParam<const char*> {
 protected:
  datatest::DefaultTables defaults;
};

TEST_P(SampleTextTest, FunctionWordsCountNothingAndKeywordsAreContentWords) {
  analysis::LexicalTables& t = defaults.tables;
  SampleRun run(GetParam(), t);
  ASSERT_NE(analysis::SentenceList, nullptr);
  for (const char* word : kFunctionWords) {
    const analysis::palavra* entry = SampleRun::Entry(W(word));
    if (entry) {
      EXPECT_EQ(entry->frequency, 0.0) << word;
    }
  }
  int keywords = 0;
  for (const analysis::palavraskg* k = analysis::KeywordList; k; k = k->next, ++keywords) {
    EXPECT_FALSE(t.Table2.FindKey(k->word)) << k->word;
    for (const char* word : kFunctionWords) EXPECT_NE(k->word, W(word));
  }
  EXPECT_EQ(keywords, 2);
}

TEST_P(SampleTextTest, CueWordsMarkSentences) {
  SampleRun run(GetParam(), defaults.tables);
  int marked = 0, sentences = 0;
  for (const analysis::frase* s = analysis::SentenceList; s; s = s->next, ++sentences)
    marked += s->hasCuePhrase;
  EXPECT_GT(marked, 0);
  EXPECT_LT(marked, sentences);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleTextTest,
                         ::testing::Values("debian-faq-definicoes.txt",
                                           "debian-reference-prefacio.txt"));

TEST(SampleFaqTest, LexiconMergesInflectedFormsInTheWordList) {
  datatest::DefaultTables defaults;
  SampleRun run("debian-faq-definicoes.txt", defaults.tables);

  // The sample's words as written, counted by form.
  platform::TextMemo memo;
  memo.LoadFromFile(SamplePath("debian-faq-definicoes.txt"));
  std::map<std::string, int> written;
  std::string word;
  for (char c : memo.Text() + ' ') {
    if (analysis::IsWordChar(static_cast<unsigned char>(c))) {
      word += c;
    } else if (!word.empty()) {
      ++written[analysis::NormalizeWord(word)];
      word.clear();
    }
  }

  const struct {
    const char* canonical;
    const char* forms[3];
  } cases[] = {
      {"documento", {"documento", "documentos"}},
      {"distribuição", {"distribuição", "distribuições"}},
      {"ferramenta", {"ferramenta", "ferramentas"}},
      {"existir", {"existe", "existem"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.canonical);
    const analysis::palavra* entry = SampleRun::Entry(W(c.canonical));
    ASSERT_NE(entry, nullptr);
    // A word glued to a dot ("pacote.") is a word of its own, so the entry may count a
    // little less than all the forms as written, but more than any one of them.
    int count = 0, most = 0;
    for (const char* form : c.forms) {
      if (!form) continue;
      const int n = written[W(form)];
      ASSERT_GT(n, 0) << form;
      count += n;
      most = std::max(most, n);
      if (W(form) != W(c.canonical)) {
        EXPECT_EQ(SampleRun::Entry(W(form)), nullptr) << form;
      }
    }
    EXPECT_GT(entry->frequency, most);
    EXPECT_LE(entry->frequency, count);
  }
  // "Em resumo, Linux é o kernel de um sistema operativo tipo Unix."
  bool resumo = false;
  for (const analysis::frase* s = analysis::SentenceList; s; s = s->next)
    if (s->text.rfind("Em#resumo,#Linux", 0) == 0) resumo = s->hasCuePhrase == 1;
  EXPECT_TRUE(resumo);
}

}  // namespace
