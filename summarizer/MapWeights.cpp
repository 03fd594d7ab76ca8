#include "summarizer/SummarizerCore.h"

namespace summarizer {

MapCell Map[kMapRows][kMapColumns];
double InputVector[8];

}  // namespace summarizer
