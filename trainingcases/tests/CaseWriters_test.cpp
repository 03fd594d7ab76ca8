/*
 * Unit tests for the class-file reader and the two case writers. Sentences are built as frase
 * values and linked through next by SentenceChain, and Ticked turns 1-based box numbers into a
 * FeatureSelection. Each writer reads one class token per sentence from the class file and writes
 * one line per sentence. WriteCases separates fields with spaces; WriteC45Cases separates them
 * with ", " and ends the class with ".". The tests check tokenising, both line layouts, the
 * per-line callback, replacement of earlier files and the errors raised for bad paths.
 */
#include "trainingcases/CaseWriters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/TextFile.h"
#include "platform/tests/TestFixtures.h"

namespace {

using analysis::frase;
using trainingcases::FeatureSelection;

// Sentences linked in the order given; the vector owns them.
class SentenceChain {
 public:
  // Links each sentence to the one after it; the last keeps its default next. The links point into
  // sentences_, which is never resized, and a copy of a chain would still point into the
  // original's storage.
  explicit SentenceChain(std::vector<frase> sentences) : sentences_(std::move(sentences)) {
    for (size_t i = 0; i + 1 < sentences_.size(); ++i) sentences_[i].next = &sentences_[i + 1];
  }
  // An empty chain gives null, which the writers treat as an empty list.
  const frase* Head() const { return sentences_.empty() ? nullptr : &sentences_.front(); }

 private:
  std::vector<frase> sentences_;
};

// Sets only size, weight and TF-ISF; locations and flags keep their defaults.
frase Sentence(int32_t size, double weight = 0.0, double tfIsf = 0.0) {
  frase f;
  f.size = size;
  f.weight = weight;
  f.tfIsf = tfIsf;
  return f;
}

FeatureSelection Ticked(std::initializer_list<int> boxes) {
  FeatureSelection selection;
  // Box n sets feature[n - 1].
  for (int box : boxes) selection.feature[box - 1] = true;
  return selection;
}

// Reads all `count` tokens from one open file, so each read continues where the previous one
// stopped.
std::vector<std::string> ReadTokens(const std::string& classBytes, int count) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.File("classes.txt"), classBytes);
  platform::TextFile classFile(dir.File("classes.txt"));
  classFile.Reset();
  std::vector<std::string> tokens;
  for (int i = 0; i < count; ++i) tokens.push_back(trainingcases::ReadClassToken(classFile));
  classFile.Close();
  return tokens;
}

TEST(ReadClassTokenTest, FieldsAreCutAtSpacesAndKeepOnlyDigits) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> tokens;
  };
  // The rules these rows show: a field ends at a space, and reading past the end gives "". CR, LF
  // and tab are skipped without ending a field, and every byte other than a digit is dropped. Byte
  // 26 ends the file, so every later token is empty.
  const Case cases[] = {
      {"line break inside a field", "1\r\n2 ", {"12", ""}},
      {"fewer classes than sentences", "1 2 3", {"1", "2", "3", ""}},
      {"two spaces give an empty field", "1  2", {"1", "", "2"}},
      {"leading space", " 1", {"", "1"}},
      {"one class per line", "1\r\n2\r\n3", {"123", "", ""}},
      {"letters, signs and points dropped", "x7 -1 1.5 10 ", {"7", "1", "15", "10", ""}},
      {"tab does not end a field", "1\t2 3", {"12", "3"}},
      {"byte 26 ends the file", std::string("1 2\x1a") + " 3 4", {"1", "2", "", ""}},
      {"byte 26 inside a field", std::string("4\x1a") + "5 6", {"4", ""}},
      {"empty file", "", {"", ""}},
      {"classes beyond the sentences", "1 2 3 4", {"1", "2"}},
      {"other bytes",
       std::string("\xff\x80"
                   "9\x00"
                   "8 ",
                   6),
       {"98", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadTokens(c.bytes, static_cast<int>(c.tokens.size())), c.tokens);
  }
}

// A first sentence with the classes of the worked example (size 1, "end", "middle",
// keyword, no gist word, weight 2, TF-ISF 4, cue phrase) and a second one that sets the
// thresholds.
std::vector<frase> WorkedExample() {
  // The second sentence's size 10, weight 3 and TF-ISF 0 give it classes 4, 4 and 1. Its default
  // locations give 3 and 3.
  frase first = Sentence(1, 2.0, 4.0);
  first.textLocation = "end";
  first.paragraphLocation = "middle";
  first.hasKeyword = 1;
  first.hasCuePhrase = 1;
  return {first, Sentence(10, 3.0, 0.0)};
}

// Size classes 2, 4, 2 and TF-ISF classes 3, 1, 4.
std::vector<frase> SizeAndTfIsf() {
  return {Sentence(4, 0.0, 3.0), Sentence(6, 0.0, 1.0), Sentence(5, 0.0, 4.0)};
}

struct LayoutCase {
  const char* name;
  std::vector<frase> sentences;
  FeatureSelection selection;
  std::string classBytes;
  std::string spaceLayout;
  std::string commaLayout;
};

TEST(WriteCasesTest, LinesInBothLayouts) {
  // Location classes: only "begin" gives 1 and only "middle" gives 2. Anything else, including
  // "Begin", "middle " and "", gives 3. A flag counts only when it is exactly 1, so 2 and 255 give
  // 0. Sizes 2, 2 and 0 give size classes 4, 4 and 1, so the word-less sentence still counts
  // toward the thresholds.
  const LayoutCase cases[] = {
      {"worked example, all boxes", WorkedExample(), Ticked({1, 2, 3, 4, 5, 6, 7, 8}), "5 ",
       "1 3 2 1 0 2 4 1 5\r\n"
       "4 3 3 0 0 4 1 0 \r\n",
       "1, 3, 2, 1, 0, 2, 4, 1, 5.\r\n"
       "4, 3, 3, 0, 0, 4, 1, 0, .\r\n"},
      {"size and TF-ISF, no classes", SizeAndTfIsf(), Ticked({1, 7}), "",
       "2 3 \r\n4 1 \r\n2 4 \r\n", "2, 3, .\r\n4, 1, .\r\n2, 4, .\r\n"},
      {"no box ticked", {Sentence(3), Sentence(0)}, Ticked({}), "7 ", "7\r\n\r\n", "7.\r\n.\r\n"},
      {"locations other than begin and middle",
       [] {
         std::vector<frase> s(3);
         s[0].textLocation = "begin", s[0].paragraphLocation = "Begin";
         s[1].textLocation = "middle", s[1].paragraphLocation = "middle ";
         s[2].textLocation = "end", s[2].paragraphLocation = "";
         return s;
       }(),
       Ticked({2, 3}), "1 2 3", "1 3 1\r\n2 3 2\r\n3 3 3\r\n",
       "1, 3, 1.\r\n2, 3, 2.\r\n3, 3, 3.\r\n"},
      {"flags count only when 1",
       [] {
         std::vector<frase> s(2);
         s[0].hasKeyword = 2, s[0].hasGistWord = 1, s[0].hasCuePhrase = 255;
         s[1].hasKeyword = 1, s[1].hasGistWord = 0, s[1].hasCuePhrase = 1;
         return s;
       }(),
       Ticked({4, 5, 8}), "", "0 1 0 \r\n1 0 1 \r\n", "0, 1, 0, .\r\n1, 0, 1, .\r\n"},
      {"sentence without words counts in the thresholds",
       {Sentence(2), Sentence(2), Sentence(0)},
       Ticked({1}),
       "",
       "4 \r\n4 \r\n1 \r\n",
       "4, .\r\n4, .\r\n1, .\r\n"},
  };
  fixtures::TempDir dir;
  const std::string classPath = dir.File("classes.txt");
  const std::string casePath = dir.File("cases.txt");
  // One folder serves every case; each writer call rewrites the same case file.
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    SentenceChain chain(c.sentences);
    fixtures::WriteFile(classPath, c.classBytes);
    trainingcases::WriteCases(chain.Head(), c.selection, classPath, casePath, {});
    EXPECT_EQ(fixtures::ReadFile(casePath), c.spaceLayout);
    trainingcases::WriteC45Cases(chain.Head(), c.selection, classPath, casePath, {});
    EXPECT_EQ(fixtures::ReadFile(casePath), c.commaLayout);
  }
}

TEST(WriteCasesTest, WorkedLinesHaveTheirLengths) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.File("classes.txt"), "5 ");
  SentenceChain worked(WorkedExample());
  SentenceChain sizeAndTfIsf(SizeAndTfIsf());
  const auto firstLine = [](const std::string& file) {
    // Keeps the line end. A file without '\n' gives npos + 1, which wraps to 0, so the result is
    // an empty string.
    return file.substr(0, file.find('\n') + 1);
  };

  trainingcases::WriteCases(worked.Head(), Ticked({1, 2, 3, 4, 5, 6, 7, 8}),
                            dir.File("classes.txt"), dir.File("cases.txt"), {});
  // "1 3 2 1 0 2 4 1 5\r\n" is 9 digits, 8 spaces and 2 line-end bytes: 19.
  EXPECT_EQ(firstLine(fixtures::ReadFile(dir.File("cases.txt"))).size(), 19u);
  trainingcases::WriteC45Cases(worked.Head(), Ticked({1, 2, 3, 4, 5, 6, 7, 8}),
                               dir.File("classes.txt"), dir.File("cases.txt"), {});
  // 9 digits, 8 separators of ", " (16), one "." and 2 line-end bytes: 28.
  EXPECT_EQ(firstLine(fixtures::ReadFile(dir.File("cases.txt"))).size(), 28u);

  fixtures::WriteFile(dir.File("classes.txt"), "");
  trainingcases::WriteCases(sizeAndTfIsf.Head(), Ticked({1, 7}), dir.File("classes.txt"),
                            dir.File("cases.txt"), {});
  EXPECT_EQ(firstLine(fixtures::ReadFile(dir.File("cases.txt"))), "2 3 \r\n");
  trainingcases::WriteC45Cases(sizeAndTfIsf.Head(), Ticked({1, 7}), dir.File("classes.txt"),
                               dir.File("cases.txt"), {});
  EXPECT_EQ(firstLine(fixtures::ReadFile(dir.File("cases.txt"))), "2, 3, .\r\n");
}

TEST(WriteCasesTest, NotifiesOncePerWrittenLine) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.File("classes.txt"), "1 2 3 ");
  SentenceChain chain(SizeAndTfIsf());
  // Both writers take the same arguments, so each is checked through the same call.
  for (auto writer : {&trainingcases::WriteCases, &trainingcases::WriteC45Cases}) {
    int notifications = 0;
    writer(chain.Head(), Ticked({1}), dir.File("classes.txt"), dir.File("cases.txt"),
           [&] { ++notifications; });
    // Three sentences give three callbacks.
    EXPECT_EQ(notifications, 3);
  }
}

TEST(WriteCasesTest, ReplacesAnEarlierFile) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.File("classes.txt"), "1 2 3 ");
  fixtures::WriteFile(dir.File("cases.txt"), "earlier line\r\nanother\r\nand more\r\n");
  SentenceChain one({Sentence(3)});
  trainingcases::WriteCases(one.Head(), Ticked({1}), dir.File("classes.txt"), dir.File("cases.txt"),
                            {});
  // The earlier three lines are gone, so the file is truncated rather than overwritten in place.
  EXPECT_EQ(fixtures::ReadFile(dir.File("cases.txt")), "2 1\r\n");
}

TEST(WriteCasesTest, EmptySentenceListWritesAnEmptyFile) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.File("classes.txt"), "1 2 ");
  for (auto writer : {&trainingcases::WriteCases, &trainingcases::WriteC45Cases}) {
    fixtures::WriteFile(dir.File("cases.txt"), "earlier\r\n");
    int notifications = 0;
    // A null head empties the case file and never calls back, even though the class file holds
    // tokens.
    writer(nullptr, Ticked({1, 6, 7}), dir.File("classes.txt"), dir.File("cases.txt"),
           [&] { ++notifications; });
    EXPECT_EQ(fixtures::ReadFile(dir.File("cases.txt")), "");
    EXPECT_EQ(notifications, 0);
  }
}

TEST(WriteCasesTest, MissingClassFileLeavesTheEarlierCaseFile) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.File("cases.txt"), "earlier\r\n");
  SentenceChain chain(SizeAndTfIsf());
  for (auto writer : {&trainingcases::WriteCases, &trainingcases::WriteC45Cases}) {
    try {
      writer(chain.Head(), Ticked({1}), dir.File("no such classes.txt"), dir.File("cases.txt"), {});
      ADD_FAILURE() << "no error raised";
    } catch (const platform::EInOutError& error) {
      // Error code 2 with the message "File not found". The earlier case file stays intact, so the
      // class file fails before the case file is rewritten.
      EXPECT_EQ(error.ErrorCode, 2);
      EXPECT_STREQ(error.what(), "File not found");
    }
    EXPECT_EQ(fixtures::ReadFile(dir.File("cases.txt")), "earlier\r\n");
  }
}

TEST(WriteCasesTest, CaseFileThatIsTheClassFileIsRefusedAndKeepsTheClasses) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.File("classes.txt"), "1 2 3 ");
  SentenceChain chain(SizeAndTfIsf());
  // The same file reached through another name counts too.
  for (const std::string& casePath : {dir.File("classes.txt"), dir.Path() + "/./classes.txt"}) {
    // The writer refuses with a platform::Exception, and the class file keeps its bytes.
    EXPECT_THROW(
        trainingcases::WriteCases(chain.Head(), Ticked({1}), dir.File("classes.txt"), casePath, {}),
        platform::Exception);
    EXPECT_EQ(fixtures::ReadFile(dir.File("classes.txt")), "1 2 3 ");
  }
}

TEST(WriteCasesTest, UnwritableCaseFileIsAccessDenied) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.File("classes.txt"), "1 2 3 ");
  // A folder cannot be written as a file, not even by root.
  SentenceChain chain(SizeAndTfIsf());
  try {
    trainingcases::WriteCases(chain.Head(), Ticked({1}), dir.File("classes.txt"), dir.Path(), {});
    ADD_FAILURE() << "no error raised";
  } catch (const platform::EInOutError& error) {
    // Opening a folder for writing gives code 5, "File access denied".
    EXPECT_EQ(error.ErrorCode, 5);
    EXPECT_STREQ(error.what(), "File access denied");
  }
}

TEST(WriteCasesTest, ClassFileThatIsAFolderIsAccessDenied) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.File("cases.txt"), "earlier\r\n");
  SentenceChain chain(SizeAndTfIsf());
  try {
    trainingcases::WriteCases(chain.Head(), Ticked({1}), dir.Path(), dir.File("cases.txt"), {});
    ADD_FAILURE() << "no error raised";
  } catch (const platform::EInOutError& error) {
    // Reading a folder as the class file also gives code 5, and the earlier case file stays
    // intact.
    EXPECT_EQ(error.ErrorCode, 5);
    EXPECT_STREQ(error.what(), "File access denied");
  }
  EXPECT_EQ(fixtures::ReadFile(dir.File("cases.txt")), "earlier\r\n");
}

}  // namespace
