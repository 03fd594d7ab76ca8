// Helpers shared by the tests: temporary folders, files and Paradox fixtures.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fixtures {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// Runs a program (no shell) and waits for it; gives its exit status (-1 when it did not
// exit normally) and what it wrote to stderr.
struct ProgramRun {
  int status;
  std::string errors;
};
ProgramRun RunProgram(const std::vector<std::string>& argv);

// Starts `body` in a child process, which first takes `fileSizeLimit` (RLIMIT_FSIZE) when
// given, and ends with body's result as its exit status (126 when body throws); the parent
// goes on at once.
pid_t StartChild(const std::function<int()>& body, std::optional<rlim_t> fileSizeLimit = {});
// Waits for a child of StartChild: its exit status, or 128 plus the signal that ended it.
int WaitForChild(pid_t child);
// StartChild, then WaitForChild.
int RunInChild(const std::function<int()>& body, std::optional<rlim_t> fileSizeLimit = {});

// Sets (or, with nullptr, removes) an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const std::string& name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// Builds the Paradox table `dir/tableName` from tab-separated Windows-1252 rows (first
// row the field names, \N a null field) with the maketable tool. Keyed tables get the
// first field as primary key.
void MakeTable(const std::string& dir, const std::string& tableName, const std::string& tsv,
               bool keyed = true);

// Builds "Léxico.db", "Stoplist.db" and "Cuephrases.db" in a fresh folder from
// the given rows (without header rows) and points the alias Quillet at it.
class LexicalFixture {
 public:
  LexicalFixture(const std::string& lexiconRows, const std::string& stopRows,
                 const std::string& cueRows);
  ~LexicalFixture();
  const std::string& Folder() const { return dir_.Path(); }

 private:
  TempDir dir_;
  std::optional<ScopedEnv> alias_;
};

}  // namespace fixtures
