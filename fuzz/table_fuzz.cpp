// Opens arbitrary bytes as a Paradox table through TTable and reads every record the way
// the programs do: from first to last and by key, each field that the default tables and
// the tests' fixtures name tested for null and read as a string. A refused table is an
// expected outcome; a crash, a hang, a leak or a sanitizer report is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/Tables.h"

namespace {

char folder[] = "/tmp/table_fuzz.XXXXXX";
constexpr const char* kTableName = "table.db";

std::string TablePath() {
  return std::string(folder) + "/" + kTableName;
}

void RemoveFolder() {
  std::remove(TablePath().c_str());
  rmdir(folder);
}

// The field names that the programs and the tests' fixtures use (UTF-8).
const char* const kFieldNames[] = {"Palavra", "Canônica", "K", "V"};

// Reads each field of the current row that the table has: null, or a value that is never
// empty; the values are added to `values`.
void ReadFields(platform::TTable& table, std::vector<std::string>& values) {
  for (const char* name : kFieldNames) {
    try {
      const platform::TField& field = table.FieldByName(name);
      if (field.IsNull()) continue;
      values.push_back(field.AsString());
      if (values.back().empty()) std::abort();
    } catch (const platform::EDatabaseError&) {
      // The table has no field of that name.
    }
  }
}

}  // namespace

// The table lies in a folder of our own, reached through an alias as the programs reach
// theirs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!mkdtemp(folder) || setenv("DBE_ALIAS_Fuzz", folder, 1) != 0) std::abort();
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(TablePath().c_str(), "wb");
  if (!file) std::abort();
  if (size && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  platform::TTable table;
  table.DatabaseName = "Fuzz";
  table.TableName = kTableName;
  try {
    table.Open();
  } catch (const platform::EDatabaseError&) {
    return 0;
  }

  // From first to last, as the cue words are read; every value read is looked up by key
  // afterwards, as the words of a text are.
  std::vector<std::string> values;
  int rows = 0;
  for (table.First(); !table.Eof(); table.Next()) {
    ++rows;
    ReadFields(table, values);
  }
  if (rows != table.RecordCount()) std::abort();

  std::vector<std::string> ignored;
  for (const std::string& value : values) {
    try {
      if (table.FindKey(value)) ReadFields(table, ignored);
    } catch (const platform::EDatabaseError&) {
      break;  // a table without a primary key
    }
  }
  table.Close();
  return 0;
}
