#pragma once

#include <string>

namespace platform {

// The current local time of day in the locale's long time format.
std::string TimeToStrLong();

}  // namespace platform
