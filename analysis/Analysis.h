// The whole sentence-analysis core.
#pragma once

#include "analysis/AnalysisLists.h"
#include "analysis/CharClasses.h"
#include "analysis/FeatureClasses.h"
#include "analysis/FeatureSteps.h"
#include "analysis/GistAndKeywords.h"
#include "analysis/LexicalTables.h"
#include "analysis/Locations.h"
#include "analysis/SentenceTokens.h"
#include "analysis/Splitter.h"
#include "analysis/TfIsf.h"
