// The default lexical tables as the programs find them: through the alias Quillet with
// DBE_ALIAS_Quillet unset, so that the alias falls back to the tables of the build.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/LexicalTables.h"
#include "platform/Cp1252.h"

namespace datatest {

class DefaultTables {
 public:
  DefaultTables() {
    if (const char* alias = std::getenv(kAlias)) previous_ = alias;
    unsetenv(kAlias);
    tables.Open();
  }
  ~DefaultTables() {
    if (previous_) setenv(kAlias, previous_->c_str(), 1);
  }
  DefaultTables(const DefaultTables&) = delete;
  DefaultTables& operator=(const DefaultTables&) = delete;

  analysis::LexicalTables tables;

 private:
  static constexpr const char* kAlias = "DBE_ALIAS_Quillet";
  std::optional<std::string> previous_;
};

// The Windows-1252 bytes of a word written in this UTF-8 source.
inline std::string W(std::string_view utf8) {
  return platform::Utf8ToCp1252(utf8);
}

}  // namespace datatest
