// Small helpers for the summarizer core's tests.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "analysis/AnalysisLists.h"
#include "platform/Numbers.h"
#include "summarizer/SummarizerCore.h"

namespace coretest {

// Makes `dir` the current directory for the life of the object.
class CurrentDir {
 public:
  explicit CurrentDir(const std::string& dir) {
    char buffer[4096];
    if (!getcwd(buffer, sizeof buffer)) throw std::runtime_error("getcwd failed");
    old_ = buffer;
    if (chdir(dir.c_str()) != 0) throw std::runtime_error("chdir failed: " + dir);
  }
  ~CurrentDir() {
    if (chdir(old_.c_str()) != 0) std::abort();
  }
  CurrentDir(const CurrentDir&) = delete;
  CurrentDir& operator=(const CurrentDir&) = delete;

 private:
  std::string old_;
};

// Sets the regional decimal separator for the life of the object.
class DecimalSeparator {
 public:
  explicit DecimalSeparator(char separator) : old_(platform::DecimalSeparator) {
    platform::DecimalSeparator = separator;
  }
  ~DecimalSeparator() { platform::DecimalSeparator = old_; }
  DecimalSeparator(const DecimalSeparator&) = delete;
  DecimalSeparator& operator=(const DecimalSeparator&) = delete;

 private:
  char old_;
};

// Appends a sentence to the run's list, as the splitter would create it.
inline analysis::frase& AddSentence(const std::string& text, int32_t size) {
  auto* s = new analysis::frase;
  s->text = text;
  s->size = size;
  analysis::AppendSentence(s);
  return *s;
}

// The message of the error of type E that `step` raises, or "no error".
template <class E, class Step>
std::string ErrorMessage(Step step) {
  try {
    step();
  } catch (const E& e) {
    return e.what();
  }
  return "no error";
}

inline void ClearMap() {
  for (auto& row : summarizer::Map)
    for (summarizer::MapCell& cell : row) cell = summarizer::MapCell{};
}

}  // namespace coretest
