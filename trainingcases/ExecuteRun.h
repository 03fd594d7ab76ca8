// The analysis and writing part of an "Execute" run, without the window: the steps that
// the ticked boxes need, then the case writer. The window wraps it with its memo,
// captions and messages.
#pragma once

#include <string>

#include "analysis/AnalysisLists.h"
#include "analysis/LexicalTables.h"
#include "trainingcases/CaseWriters.h"

namespace trainingcases {

// Shown when a text yields no sentence; no file has been opened by then.
inline constexpr const char* kNoSentenceMessage =
    "The text has no sentence to write as a training case.";

// What the window hands a run: the ticks and the three paths, taken as they stand.
struct RunSettings {
  FeatureSelection selection;  // CheckBox1 to CheckBox8
  bool quinlanFormat = false;  // CheckBox9
  std::string textPath;        // Edit1, the file `text` was loaded from
  std::string classPath;       // Edit2
  std::string casePath;        // Edit3
};

// Refuses a case file that is the text file (RefuseCaseFileAt) before anything runs; then
// ResetAnalysis, SplitSentences, ApplyStoplist, the gated feature steps, WriteCases or
// WriteC45Cases, FreeAnalysis. The lists are freed also when a step raises. A text
// without sentences raises platform::Exception(kNoSentenceMessage) before either file is
// opened.
void ExecuteRun(const std::string& text, analysis::LexicalTables& tables,
                const RunSettings& settings, const analysis::ProgressNotify& notify);

}  // namespace trainingcases
