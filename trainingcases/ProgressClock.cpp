/*
 * Advance reads the clock every time but formats it only on a new second, and reports true only
 * when that text changed; Reset forgets both.
 */
#include "trainingcases/ProgressClock.h"

#include "platform/Clock.h"

namespace trainingcases {

bool ProgressClock::Advance() {
  const std::time_t now = std::time(nullptr);
  if (now == second_) return false;
  second_ = now;
  std::string text = platform::TimeToStrLong();
  if (text == text_) return false;
  text_ = std::move(text);
  return true;
}

void ProgressClock::Reset() {
  second_ = -1;
  text_.clear();
}

}  // namespace trainingcases
