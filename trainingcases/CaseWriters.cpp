#include "trainingcases/CaseWriters.h"

#include <filesystem>
#include <string_view>

#include "platform/Errors.h"

#include "analysis/FeatureClasses.h"

namespace trainingcases {

namespace {

// The two layouts differ only in what follows each value digit and the class token.
struct CaseLayout {
  std::string_view valueSeparator;
  std::string_view lineEnd;
};

constexpr CaseLayout kSpaceLayout{" ", "\r\n"};
constexpr CaseLayout kC45Layout{", ", ".\r\n"};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

void WriteCaseFile(const analysis::frase* sentences, const FeatureSelection& selection,
                   const std::string& classPath, const std::string& casePath,
                   const analysis::ProgressNotify& notify, const CaseLayout& layout) {
  // The class file opens first, so a missing one leaves an earlier case file untouched.
  // On an error the destructors close the case file first, then the class file.
  platform::TextFile classFile(classPath);
  classFile.Reset();
  RefuseCaseFileAt(classPath, "class file", casePath);
  platform::TextFile caseFile(casePath);
  caseFile.Rewrite();

  // All zero for an empty list, which then gives an empty case file.
  const analysis::SentenceThresholds thresholds = analysis::ComputeFeatureThresholds(sentences);
  std::string line;
  for (const analysis::frase* sentence = sentences; sentence; sentence = sentence->next) {
    const auto classes = analysis::ComputeSentenceClasses(*sentence, thresholds);
    line.clear();
    for (int feature = 0; feature < analysis::kFeatureCount; ++feature) {
      if (!selection.feature[feature]) continue;
      line += static_cast<char>('0' + classes[feature]);
      line += layout.valueSeparator;
    }
    line += ReadClassToken(classFile);
    line += layout.lineEnd;
    caseFile.Write(line);
    analysis::Notify(notify);
  }
  caseFile.Close();
  classFile.Close();
}

}  // namespace

void RefuseCaseFileAt(const std::string& path, const char* what, const std::string& casePath) {
  // Both names are followed to their files, as opening them does.
  std::error_code ignored;
  if (std::filesystem::equivalent(path, casePath, ignored)) {
    throw platform::Exception(std::string("The ") + what +
                              " and the file for the training cases are the same: " + casePath);
  }
}

std::string ReadClassToken(platform::TextFile& classFile) {
  std::string token;
  // At the end ReadChar yields 26, which is neither a digit nor a space.
  char c = classFile.ReadChar();
  if (IsDigit(c)) token += c;
  while (c != ' ') {
    if (classFile.Eof()) break;
    c = classFile.ReadChar();
    if (IsDigit(c)) token += c;
  }
  return token;
}

void WriteCases(const analysis::frase* sentences, const FeatureSelection& selection,
                const std::string& classPath, const std::string& casePath,
                const analysis::ProgressNotify& notify) {
  WriteCaseFile(sentences, selection, classPath, casePath, notify, kSpaceLayout);
}

void WriteC45Cases(const analysis::frase* sentences, const FeatureSelection& selection,
                   const std::string& classPath, const std::string& casePath,
                   const analysis::ProgressNotify& notify) {
  WriteCaseFile(sentences, selection, classPath, casePath, notify, kC45Layout);
}

}  // namespace trainingcases
