/*
 * Builds deterministic benchmark inputs from one vocabulary: indices below kFixedWords are the
 * listed function and cue words, and later indices are singular and plural pairs of generated
 * syllable stems. PortugueseText draws vocabulary ranks through ZipfWord with a seeded Random and
 * turns them into words with VocabularyWord. LexiconRows, StoplistRows and CueRows derive table
 * rows from the same lists, and OpenGeneratedTables opens tables built from them. Stems and the
 * Zipf table are built once, on first use, in function-local statics.
 */
#include "bench/BenchTexts.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/tests/TestFixtures.h"

namespace benchtexts {

namespace {

// The most frequent words come first: function words (the stop words), then cue words.
constexpr const char* kFunctionWords[] = {
    "de",   "a",    "o",      "que",    "e",     "do",    "da",     "em",        "um",
    "para", "com",  "n\xE3o", "uma",    "os",    "no",    "se",     "na",        "por",
    "mais", "as",   "dos",    "como",   "mas",   "ao",    "ele",    "das",       "\xE0",
    "seu",  "sua",  "ou",     "quando", "muito", "nos",   "j\xE1",  "tamb\xE9m", "s\xF3",
    "pelo", "pela", "at\xE9", "isso",   "ela",   "entre", "depois", "sem",       "mesmo",
};
constexpr const char* kCueWords[] = {
    "conclus\xE3o", "portanto", "resumo", "importante", "finalmente", "objetivo", "resultado",
};
// Vocabulary indices below this are the listed words; indices from it on are generated.
constexpr size_t kFixedWords = std::size(kFunctionWords) + std::size(kCueWords);

// Syllables are a run of consonants then a run of vowels, so distinct syllable sequences
// spell distinct words.
constexpr const char* kOnsets[] = {"b",  "c",  "d",  "f",  "g",  "j",  "l",  "m",
                                   "n",  "p",  "r",  "s",  "t",  "v",  "ch", "lh",
                                   "nh", "qu", "br", "pr", "tr", "cr", "gr", "\xE7"};
constexpr const char* kVowels[] = {"a",
                                   "e",
                                   "i",
                                   "o",
                                   "u",
                                   "\xE1",
                                   "\xE9",
                                   "\xE3",
                                   "\xEA",
                                   "\xF3",
                                   "\xE3o",
                                   "\xF5"
                                   "e"};
// Each syllable is one onset and one kVowels element, so this is the digit base used to number
// stems.
constexpr size_t kSyllables = std::size(kOnsets) * std::size(kVowels);

// splitmix64: small, fast and the same everywhere.
class Random {
 public:
  // The whole sequence follows from the seed, so equal seeds give equal texts.
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Takes Next() modulo n, giving 0 to n-1; n must be greater than zero.
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
  // True when Below(100) falls under percent: Chance(8) holds for 0 through 7, about 8 times in
  // 100.
  bool Chance(int percent) { return Below(100) < static_cast<size_t>(percent); }
  // The top 53 bits scaled by 2^-53 give a double in [0, 1), each step exactly representable.
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

 private:
  uint64_t state_;
};

// Cumulative Zipf weights 1 / rank over the vocabulary.
const std::vector<double>& ZipfCumulative() {
  // Running sums of 1/(r+1): c[0] = 1, c[1] = 1.5, c[2] ≈ 1.833.
  static const std::vector<double> cumulative = [] {
    std::vector<double> c(kVocabularySize);
    double sum = 0.0;
    for (size_t r = 0; r < kVocabularySize; ++r) c[r] = sum += 1.0 / static_cast<double>(r + 1);
    return c;
  }();
  return cumulative;
}

size_t ZipfWord(Random& random) {
  const std::vector<double>& c = ZipfCumulative();
  // upper_bound finds the first rank whose running sum exceeds the target, so rank r has weight
  // 1/(r+1); a target of 1.2 picks index 1, and min keeps a rounded-up target on the last rank.
  const double target = random.Unit() * c.back();
  return std::min<size_t>(std::upper_bound(c.begin(), c.end(), target) - c.begin(),
                          kVocabularySize - 1);
}

// The stems of the generated words: syllable sequences in bijective base kSyllables order,
// leaving out those that would spell a function or cue word in the singular or the plural.
const std::vector<std::string>& Stems() {
  static const std::vector<std::string> stems = [] {
    std::set<std::string> fixed(std::begin(kFunctionWords), std::end(kFunctionWords));
    fixed.insert(std::begin(kCueWords), std::end(kCueWords));
    std::vector<std::string> result;
    // Each stem yields two words, so half the generated slots, rounded up, are needed.
    const size_t needed = (kVocabularySize - kFixedWords + 1) / 2;
    for (size_t number = 1; result.size() < needed; ++number) {
      std::string stem;
      // Decrementing before each digit numbers sequences bijectively: number 1 gives syllable 0
      // alone, kSyllables gives the last single syllable, and kSyllables + 1 gives syllable 0
      // twice; digits are appended least significant first.
      for (size_t n = number; n > 0; n /= kSyllables) {
        --n;
        const size_t s = n % kSyllables;
        stem += kOnsets[s / std::size(kVowels)];
        stem += kVowels[s % std::size(kVowels)];
      }
      // Drops a stem if it or its plural spells a fixed word, so no generated form repeats a stop
      // or cue word.
      if (!fixed.count(stem) && !fixed.count(stem + 's')) result.push_back(stem);
    }
    return result;
  }();
  return stems;
}

void Capitalise(std::string& word) {
  // Only the first byte is tested; for ASCII letters subtracting 0x20 gives the capital.
  const auto first = static_cast<unsigned char>(word[0]);
  if ((first >= 'a' && first <= 'z') || first == 0xE7 /* ç */)
    word[0] = static_cast<char>(first - 0x20);
}

std::string Number(Random& random) {
  // An integer from 1 to 999, half the time followed by a point and one digit, such as "3.5".
  std::string n = std::to_string(1 + random.Below(999));
  if (random.Chance(50)) {
    n += '.';
    n += std::to_string(random.Below(10));
  }
  return n;
}

}  // namespace

std::string VocabularyWord(size_t k) {
  if (k < std::size(kFunctionWords)) return kFunctionWords[k];
  if (k < kFixedWords) return kCueWords[k - std::size(kFunctionWords)];
  // Even and odd neighbours are the singular and the plural of one stem.
  const size_t j = k - kFixedWords;
  // j / 2 picks the stem and an odd j adds 's': k = kFixedWords + 3 gives stem 1 plus 's'.
  std::string word = Stems()[j / 2];
  if (j % 2 == 1) word += 's';
  return word;
}

std::string PortugueseText(size_t words, uint64_t seed) {
  Random random(seed);
  std::string text;
  text.reserve(words * 7);
  size_t written = 0;
  while (written < words) {
    const size_t sentences = 1 + random.Below(6);
    for (size_t s = 0; s < sentences && written < words; ++s) {
      // 4 to 24 words, but never more than remain, so the text holds exactly `words` words and its
      // last sentence may be shorter.
      const size_t length = std::min(4 + random.Below(21), words - written);
      size_t openParenthesis = 0;  // words left before ')'
      for (size_t w = 0; w < length; ++w) {
        if (w > 0) text += ' ';
        std::string word;
        if (random.Chance(1))
          word = Number(random);
        else
          word = VocabularyWord(ZipfWord(random));
        if (w == 0 || random.Chance(1)) Capitalise(word);
        // Opens only when none is open, after the first word and with two words still to follow,
        // so the 1 to 3 words inside fit in the sentence.
        if (openParenthesis == 0 && w > 0 && w + 2 < length && random.Chance(2)) {
          text += '(';
          openParenthesis = 1 + random.Below(3);
        }
        text += word;
        if (openParenthesis > 0 && --openParenthesis == 0) text += ')';
        if (w + 1 < length && random.Chance(8)) text += ',';
      }
      if (openParenthesis > 0) text += ')';
      const size_t end = random.Below(100);
      // Below(100) splits 85 : 8 : 7 between '.', '?' and '!'.
      text += end < 85 ? '.' : end < 93 ? '?' : '!';
      written += length;
      // A space only between sentences of one paragraph; none after the text's last sentence.
      text += s + 1 < sentences && written < words ? " " : "";
    }
    if (written < words) text += "\r\n";
  }
  return text;
}

std::string LexiconRows(size_t entries) {
  std::string rows;
  for (size_t k = 0; k < entries; ++k) {
    const std::string word = VocabularyWord(k);
    // An odd offset from kFixedWords marks a plural, whose canonical form is the singular just
    // before it; other forms map to themselves.
    const bool plural = k >= kFixedWords && (k - kFixedWords) % 2 == 1;
    rows += word + '\t' + (plural ? VocabularyWord(k - 1) : word) + '\n';
  }
  return rows;
}

std::string StoplistRows() {
  std::string rows;
  for (const char* word : kFunctionWords) rows += std::string(word) + '\n';
  return rows;
}

std::string CueRows() {
  std::string rows;
  for (const char* word : kCueWords) rows += std::string(word) + '\n';
  return rows;
}

analysis::LexicalTables OpenGeneratedTables(size_t lexiconEntries) {
  // The fixture's files must exist while Open reads them; the tables stay usable after the fixture
  // is destroyed on return.
  fixtures::LexicalFixture fixture(LexiconRows(lexiconEntries), StoplistRows(), CueRows());
  analysis::LexicalTables tables;
  tables.Open();
  return tables;
}

}  // namespace benchtexts
