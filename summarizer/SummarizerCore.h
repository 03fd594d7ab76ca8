// The summarizer's steps that need no window: the map, classification, selection, the
// summary text and the analysis report.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Memo.h"

namespace summarizer {

inline constexpr int kMapRows = 14;
inline constexpr int kMapColumns = 14;
inline constexpr const char* kMapFileName = "pesos.dat";
inline constexpr const char* kTempSummaryFileName = "_sum_temp.txt";

struct MapCell {
  double weights[8] = {};
  double classLabel = 0.0;
  bool used = false;
};

extern MapCell Map[kMapRows][kMapColumns];
extern double InputVector[8];

// The analysis report's fixed path: "/tmp/debug-UID.txt" with the user's numeric id, so
// that every user of the machine has a report of their own in the shared folder.
std::string DefaultReportPath();
// Where WriteDebugReport writes: always DefaultReportPath() in the program; tests point it
// elsewhere.
extern std::string ReportPath;

extern double CompressionRate;  // fraction of words left out; 0.0 is "Best"
extern int32_t TextSize;
extern int32_t SummarySize;

// Fills Map from "pesos.dat" in the current directory. Raises the file error ("File not
// found", 100 "Read beyond end of file" when the file ends before the 196th group is
// complete) or EConvertError for a run that does not convert (a run longer than 4,096
// characters is refused there, its message quoting the first 64 and "..."); the map then
// holds what was read before the failure and zeros after it.
void LoadMapWeights();
// Marks every cell free; weights and class labels stay.
void ClearMapUsedFlags();
// Every sentence's mapClass from the nearest free cell (0.0 once every cell is taken).
void ClassifySentences();
// The class label of the nearest free cell (the last of equally near ones in map order),
// which becomes taken; 0.0 when no cell is free.
double FindWinningCell(const double input[8]);
// TextSize, SummarySize and every sentence's selected flag.
void SelectSentences();
// Replaces the analysis report at ReportPath: only a regular file of the user's own, never
// through a symbolic link; the report is readable and writable by its owner only.
void WriteDebugReport();
// The summary text through "_sum_temp.txt" in the current directory into `summary`,
// erasing the file afterwards (a platform::TemporaryFile: a new private file of the run's
// own, read back through the open file). When the file cannot be written, `summary` keeps
// its text and no file is left.
void ShowSummary(platform::Memo& summary);

}  // namespace summarizer
