// Training cases: one line per sentence with the ticked features' classes and the class
// that the class file gives the sentence.
#pragma once

#include <string>

#include "analysis/AnalysisLists.h"
#include "platform/TextFile.h"

namespace trainingcases {

struct FeatureSelection {
  bool feature[8] = {};
};

// Raises platform::Exception "The <what> and the file for the training cases are the same:
// <casePath>" when `casePath` names the file at `path` by any name (another spelling, a hard
// or a symbolic link): emptying the case file would destroy that file before it is read.
void RefuseCaseFileAt(const std::string& path, const char* what, const std::string& casePath);

// The next class token of an open class file: the digits of the field up to the next
// space (or the end), every other byte dropped.
std::string ReadClassToken(platform::TextFile& classFile);

// The space layout: "1 2 ... class" CR LF.
void WriteCases(const analysis::frase* sentences, const FeatureSelection& selection,
                const std::string& classPath, const std::string& casePath,
                const analysis::ProgressNotify& notify);
// The comma layout: "1, 2, ... class." CR LF.
void WriteC45Cases(const analysis::frase* sentences, const FeatureSelection& selection,
                   const std::string& classPath, const std::string& casePath,
                   const analysis::ProgressNotify& notify);

}  // namespace trainingcases
