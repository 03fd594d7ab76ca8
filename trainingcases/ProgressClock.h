// The time of day that Ternwick's progress display shows. A run notifies progress for
// every byte, word and line, millions of times, so the clock is formatted only when the
// second changes and the caller repaints only when the text changes.
#pragma once

#include <ctime>
#include <string>

namespace trainingcases {

class ProgressClock {
 public:
  // Reads the clock; true when the time text differs from the one last given.
  bool Advance();
  // The locale's long time format of the latest second read.
  const std::string& Text() const { return text_; }
  // Forgets the text, so that the next Advance gives the time again.
  void Reset();

 private:
  std::time_t second_ = -1;
  std::string text_;
};

}  // namespace trainingcases
