#pragma once

#include "analysis/AnalysisLists.h"
#include "platform/Tables.h"

namespace analysis {

// textLocation and paragraphLocation of every sentence. Does nothing on an empty list.
void MarkLocations(const ProgressNotify& notify);

// hasCuePhrase of every sentence holding a cue word of `cues` ("Palavra").
void MarkCuePhrases(platform::TTable& lexicon, platform::TTable& cues,
                    const ProgressNotify& notify);

}  // namespace analysis
