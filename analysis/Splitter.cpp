#include "analysis/Splitter.h"

#include <array>
#include <vector>

#include "analysis/CharClasses.h"
#include "analysis/LexicalTables.h"

namespace analysis {

int32_t CharPos = 0;

namespace {

// What the splitter does with a byte. Quote is the punctuation that does not keep a '.'
// inside its word.
enum class Kind : unsigned char { WordChar, Punctuation, Quote, Dot, Terminator, Delimiter };

struct ByteTables {
  std::array<Kind, 256> kind;
  std::array<bool, 256> keptInWord;  // not dropped by CanonicalWord
  std::array<char, 256> lower;
};

ByteTables MakeByteTables() {
  ByteTables t{};
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    if (IsWordChar(c))
      t.kind[b] = Kind::WordChar;
    else if (c == '"' || c == '\'')
      t.kind[b] = Kind::Quote;
    else if (IsPunctuation(c))
      t.kind[b] = Kind::Punctuation;
    else if (c == '.')
      t.kind[b] = Kind::Dot;
    else if (c == '!' || c == '?')
      t.kind[b] = Kind::Terminator;
    else
      t.kind[b] = Kind::Delimiter;
    t.keptInWord[b] = !IsPunctuation(c);
    t.lower[b] = static_cast<char>(NormalizeChar(c));
  }
  return t;
}

// CharClasses' tables are constant-initialised, so reading them here at start-up is safe.
const ByteTables kBytes = MakeByteTables();

Kind KindOf(char c) {
  return kBytes.kind[static_cast<unsigned char>(c)];
}

// Whether the '.' at 0-based index i ends its sentence. firstWordCharFrom(k) gives the index
// of the first word character at index k or later, or the text's length when there is none.
template <typename FirstWordCharFrom>
bool DotEndsSentence(std::string_view text, size_t i, FirstWordCharFrom&& firstWordCharFrom) {
  if (i + 1 >= text.size()) return true;
  const Kind next = KindOf(text[i + 1]);
  if (next == Kind::WordChar || next == Kind::Punctuation) return false;
  const size_t q = firstWordCharFrom(i + 2);
  return !(q < text.size() && text[q] >= 'a' && text[q] <= 'z');
}

// The look-ahead of the splitter's dots. The splitter asks from ever later indexes, so the
// answer found last stays right until the index asked from passes it: every byte is scanned
// once per pass however many dots precede a word character.
class WordCharLookAhead {
 public:
  explicit WordCharLookAhead(std::string_view text) : text_(text) {}
  size_t operator()(size_t from) {
    if (!scanned_ || from > found_) {
      found_ = from;
      while (found_ < text_.size() && KindOf(text_[found_]) != Kind::WordChar) ++found_;
      scanned_ = true;
    }
    return found_;
  }

 private:
  std::string_view text_;
  size_t found_ = 0;
  bool scanned_ = false;
};

// A line break (CR LF or LF CR) after the spaces that follow the terminator at index i.
bool EndsParagraph(std::string_view text, size_t i) {
  size_t j = i + 1;
  while (j < text.size() && text[j] == ' ') ++j;
  if (j + 1 >= text.size()) return false;
  return (text[j] == '\r' && text[j + 1] == '\n') || (text[j] == '\n' && text[j + 1] == '\r');
}

// The sentence goes into SentenceList with the ids of its tokens kept beside it.
void AppendNewSentence(const std::string& text, const std::vector<WordId>& tokens,
                       bool endsParagraph) {
  auto* sentence = new frase;
  sentence->text = text;
  sentence->size = static_cast<int32_t>(tokens.size());
  sentence->endsParagraph = endsParagraph ? 1 : 0;
  AppendSentence(sentence);
  KeepSentenceTokens(sentence, tokens);
}

// The pass itself; kNotify is fixed per pass so that a run without a notification pays
// nothing for it per byte.
template <bool kNotify>
void Split(std::string_view text, platform::TTable& lexicon, const ProgressNotify& notify) {
  std::string sentence;        // the pending sentence text
  std::vector<WordId> tokens;  // the ids of its words' canonical forms
  size_t wordStart = 0;        // the pending word is text[wordStart, wordStart + wordLength)
  size_t wordLength = 0;
  WordCharLookAhead lookAhead(text);

  auto flushWord = [&] {
    const std::string_view word = text.substr(wordStart, wordLength);
    sentence.append(word);
    tokens.push_back(CountWord(CanonicalWord(word, lexicon)));
    wordLength = 0;
  };

  for (size_t i = 0; i < text.size(); ++i) {
    if constexpr (kNotify) notify();
    CharPos = static_cast<int32_t>(i + 1);
    Kind kind = KindOf(text[i]);
    if (kind == Kind::Dot)
      kind = DotEndsSentence(text, i, lookAhead) ? Kind::Terminator : Kind::WordChar;

    switch (kind) {
      case Kind::Terminator:
        if (wordLength > 0) flushWord();
        AppendNewSentence(sentence, tokens, EndsParagraph(text, i));
        sentence.clear();
        tokens.clear();
        break;
      case Kind::Delimiter:
        if (wordLength > 0) {
          flushWord();
          sentence += '#';
        }
        break;
      default:
        if (wordLength == 0) wordStart = i;
        ++wordLength;
        break;
    }
  }
}

}  // namespace

void SplitSentences(const std::string& text, platform::TTable& lexicon,
                    const ProgressNotify& notify) {
  if (notify)
    Split<true>(text, lexicon, notify);
  else
    Split<false>(text, lexicon, notify);
}

bool IsSentenceEnd(const std::string& text, unsigned char c) {
  if (c == '!' || c == '?') return true;
  if (c != '.') return false;
  const std::string_view view(text);
  auto firstWordCharFrom = [view](size_t k) {
    while (k < view.size() && KindOf(view[k]) != Kind::WordChar) ++k;
    return k;
  };
  return DotEndsSentence(view, static_cast<size_t>(CharPos) - 1, firstWordCharFrom);
}

std::string CanonicalWord(std::string_view word, platform::TTable& lexicon) {
  std::string key;
  key.reserve(word.size());
  for (char c : word) {
    const auto b = static_cast<unsigned char>(c);
    if (kBytes.keptInWord[b]) key += kBytes.lower[b];
  }
  if (lexicon.FindKey(key)) return lexicon.FieldByName(kCanonicalField).AsString();
  return key;
}

}  // namespace analysis
