#include "trainingcases/CaseWriters.h"
