// A small stand-in for the database engine's table component: a Paradox table of an
// alias, read whole into memory at Open, with a hash index on its primary key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One field of the current row.
class TField {
 public:
  bool IsNull() const { return !value_ || !*value_; }
  // Raises EVariantError ("Invalid variant type conversion") for a null value.
  const std::string& AsString() const;

 private:
  friend class TTable;
  const std::optional<std::string>* value_ = nullptr;
};

class TTable {
 public:
  TTable() = default;
  std::string DatabaseName;  // an alias
  std::string TableName;     // a file name inside the alias's folder

  // Resolves the alias and reads the table; raises EDatabaseError naming the alias,
  // folder and file that could not be opened.
  void Open();
  void Close();

  // Finds the row whose primary key equals `key` byte for byte; it becomes the current row.
  bool FindKey(std::string_view key);
  // A field of the current row by its name (UTF-8); raises EDatabaseError when the table
  // has no such field or no current row.
  const TField& FieldByName(std::string_view name);
  void First();
  void Next();
  bool Eof() const;

  int RecordCount() const { return static_cast<int>(rowCount_); }

 private:
  void RequireOpen() const;
  std::string Describe() const;  // the table and its alias, for error messages
  std::string_view KeyOf(size_t row) const;
  void BuildKeyIndex();

  bool active_ = false;
  std::vector<std::string> fieldNames_;            // UTF-8
  std::vector<std::optional<std::string>> cells_;  // raw bytes, row after row
  // Open addressing over the first field. A slot holds the key's hash in its high half
  // and row + 1 in its low half (0 for an empty slot), so that a probe reads a row only
  // when the hashes agree; the first row of a repeated key wins.
  std::vector<uint64_t> keySlots_;
  bool keyed_ = false;
  size_t rowCount_ = 0;
  size_t current_ = 0;
  TField field_;
};

// The folder of an alias: the environment variable DBE_ALIAS_<alias> when set, else the
// default tables built with the programs (for the alias "Quillet"). Raises
// EDatabaseError for an unknown alias.
std::string ResolveAlias(const std::string& alias);

}  // namespace platform
