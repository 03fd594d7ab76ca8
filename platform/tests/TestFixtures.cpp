/*
 * Implements the test helpers with POSIX calls: temporary folders made by mkdtemp and removed
 * recursively, binary whole-file reads and writes, and programs or function bodies run in child
 * processes whose status is collected with waitpid. RunProgram redirects the child's stderr into a
 * file in its own temporary folder and reads it back once the child has ended. MakeTable feeds
 * rows to the maketable tool through RunProgram. LexicalFixture builds three tables with it, then
 * points an environment variable at their folder through a ScopedEnv that restores the variable
 * when the fixture goes.
 */
#include "platform/tests/TestFixtures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace fixtures {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp. mkdtemp overwrites the six X's in place, which is
  // why the string's own buffer is passed and then kept.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/quillet-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  // Every filesystem call takes `ignored`, so cleanup failures stay silent and the destructor does
  // not throw.
  std::error_code ignored;
  // A test may have left a folder without write permission; make it removable again.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // is_directory follows links, so the is_symlink check keeps a link to a folder outside the
    // tree from having its target's permissions changed.
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checking after close catches a failed open, a short write or a failed flush alike.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

ProgramRun RunProgram(const std::vector<std::string>& argv) {
  // The folder, and the stderr file in it, lives until this function returns, after the file has
  // been read.
  TempDir dir;
  const std::string errorsPath = dir.File("stderr");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only stderr is redirected in the child; stdin and stdout are inherited.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  // posix_spawn does no PATH search, so argv[0] must be a path to the program.
  int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  // waitpid is retried whenever a signal interrupts it.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed for " + argv[0]);
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(errorsPath)};
}

pid_t StartChild(const std::function<int()>& body, std::optional<rlim_t> fileSizeLimit) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  // The parent returns the child's pid at once; only the child runs the code below.
  if (child > 0) return child;
  if (fileSizeLimit) {
    const rlimit limit{*fileSizeLimit, *fileSizeLimit};
    // 127 marks a failed setrlimit, apart from 126 for a body that throws.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
  }
  // An exception must not carry the child on into the parent's tests, and _exit runs none
  // of the parent's exit handlers.
  int result = 126;
  try {
    result = body();
  } catch (...) {
  }
  _exit(result);
}

int WaitForChild(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  // For example, a child ended by SIGKILL (9) gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunInChild(const std::function<int()>& body, std::optional<rlim_t> fileSizeLimit) {
  return WaitForChild(StartChild(body, fileSizeLimit));
}

ScopedEnv::ScopedEnv(const std::string& name, const char* value) : name_(name) {
  // The old value is copied now, because setenv may invalidate the pointer getenv returned.
  if (const char* previous = std::getenv(name.c_str())) previous_ = previous;
  if (value)
    setenv(name.c_str(), value, 1);
  else
    unsetenv(name.c_str());
}

ScopedEnv::~ScopedEnv() {
  if (previous_)
    setenv(name_.c_str(), previous_->c_str(), 1);
  else
    unsetenv(name_.c_str());
}

void MakeTable(const std::string& dir, const std::string& tableName, const std::string& tsv,
               bool keyed) {
  TempDir work;
  const std::string input = work.File("rows.tsv");
  WriteFile(input, tsv);
  std::vector<std::string> argv{QUILLET_MAKETABLE};
  // Arguments go in this order: an optional --no-key, then the table path, then the TSV file.
  if (!keyed) argv.push_back("--no-key");
  argv.push_back(dir + "/" + tableName);
  argv.push_back(input);
  ProgramRun run = RunProgram(argv);
  if (run.status != 0)
    throw std::runtime_error("maketable failed for " + tableName + ": " + run.errors);
}

LexicalFixture::LexicalFixture(const std::string& lexiconRows, const std::string& stopRows,
                               const std::string& cueRows) {
  // Field names are Windows-1252 bytes, like the rows: "Canônica" has ô = 0xF4.
  MakeTable(dir_.Path(), "Léxico.db", "Palavra\tCan\xF4nica\n" + lexiconRows, true);
  MakeTable(dir_.Path(), "Stoplist.db", "Palavra\n" + stopRows, true);
  MakeTable(dir_.Path(), "Cuephrases.db", "Palavra\n" + cueRows, false);
  // The alias is set last, so when any table fails to build the constructor throws before the
  // environment is changed.
  alias_.emplace("DBE_ALIAS_Quillet", dir_.Path().c_str());
}

LexicalFixture::~LexicalFixture() = default;

}  // namespace fixtures
