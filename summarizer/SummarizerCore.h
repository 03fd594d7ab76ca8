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
inline constexpr const char* kReportPath = "/tmp/debug.txt";

struct MapCell {
  double weights[8] = {};
  double classLabel = 0.0;
  bool used = false;
};

extern MapCell Map[kMapRows][kMapColumns];
extern double InputVector[8];

extern double CompressionRate;  // fraction of words left out; 0.0 is "Best"
extern int32_t TextSize;
extern int32_t SummarySize;

// Fills Map from "pesos.dat" in the current directory.
void LoadMapWeights();
void ClearMapUsedFlags();
// Every sentence's mapClass from the nearest free cell (0.0 once every cell is taken).
void ClassifySentences();
double FindWinningCell(const double input[8]);
// TextSize, SummarySize and every sentence's selected flag.
void SelectSentences();
// The analysis report at kReportPath.
void WriteDebugReport();
// The summary text through "_sum_temp.txt" in the current directory into `summary`.
void ShowSummary(platform::Memo& summary);

}  // namespace summarizer
