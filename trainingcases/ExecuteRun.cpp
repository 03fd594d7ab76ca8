#include "trainingcases/ExecuteRun.h"

#include "analysis/Analysis.h"
#include "platform/Errors.h"

namespace trainingcases {

namespace {

// Feature positions in the order of the check boxes.
enum Feature {
  kSize,
  kTextLocation,
  kParagraphLocation,
  kKeywords,
  kGistWords,
  kWeight,
  kTfIsf,
  kCuePhrases
};

}  // namespace

void ExecuteRun(const std::string& text, analysis::LexicalTables& tables,
                const RunSettings& settings, const analysis::ProgressNotify& notify) {
  RefuseCaseFileAt(settings.textPath, "text file", settings.casePath);
  const bool* ticked = settings.selection.feature;
  analysis::AnalysisRun run;
  analysis::SplitSentences(text, tables.Table1, notify);
  // Refused here, before the writer opens anything, so an earlier case file survives.
  if (!analysis::SentenceList) throw platform::Exception(kNoSentenceMessage);
  analysis::ApplyStoplist(tables.Table2);

  // The gist words are chosen by weight, so that box needs the weights too.
  if (ticked[kWeight] || ticked[kGistWords]) {
    analysis::ComputeSentenceWeights(tables.Table1, notify);
  }
  if (ticked[kTfIsf]) analysis::ComputeTfIsf(tables.Table1, notify);
  if (ticked[kGistWords]) analysis::MarkGistWords(tables.Table1, tables.Table2, notify);
  if (ticked[kKeywords]) analysis::MarkKeywords(tables.Table1, notify);
  if (ticked[kTextLocation] || ticked[kParagraphLocation]) analysis::MarkLocations(notify);
  if (ticked[kCuePhrases]) analysis::MarkCuePhrases(tables.Table1, tables.Table3, notify);

  if (settings.quinlanFormat) {
    WriteC45Cases(analysis::SentenceList, settings.selection, settings.classPath, settings.casePath,
                  notify);
  } else {
    WriteCases(analysis::SentenceList, settings.selection, settings.classPath, settings.casePath,
               notify);
  }
}

}  // namespace trainingcases
