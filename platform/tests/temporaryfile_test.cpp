#include "platform/TemporaryFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Errors.h"
#include "platform/TextFile.h"
#include "platform/tests/TestFixtures.h"

namespace {

using fixtures::ReadFile;
using fixtures::TempDir;
using fixtures::WriteFile;
using platform::TemporaryFile;

// The names in a folder other than `except`.
int EntriesBesides(const std::string& folder, const std::string& except) {
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    entries += entry.path().filename() != except;
  return entries;
}

TEST(TemporaryFileTest, NewPrivateFileAtTheName) {
  TempDir dir;
  const std::string name = dir.File("temp.txt");
  WriteFile(name, "an earlier file of the user's own, longer than the new one");
  ASSERT_EQ(chmod(name.c_str(), 0644), 0);
  ASSERT_EQ(link(name.c_str(), dir.File("second name").c_str()), 0);
  const mode_t mask = umask(0);  // even a permissive umask leaves it private
  {
    TemporaryFile file(name);
    file.Write("new bytes");
    umask(mask);
    EXPECT_EQ(ReadFile(name), "new bytes");
    struct stat info;
    ASSERT_EQ(stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(info.st_nlink, 1u);
    // The earlier file was replaced, not written into: its other name keeps its bytes.
    EXPECT_EQ(ReadFile(dir.File("second name")),
              "an earlier file of the user's own, longer than the new one");
    EXPECT_EQ(file.ReadBack(), "new bytes");
    file.Erase();
    EXPECT_FALSE(std::filesystem::exists(name));
  }
  EXPECT_EQ(EntriesBesides(dir.Path(), "second name"), 0);
}

// Another run that takes the name over neither changes what this run reads back nor loses
// its file to this run's erase; a name already gone is no error.
TEST(TemporaryFileTest, NameTakenOverOrGone) {
  TempDir dir;
  const std::string name = dir.File("temp.txt");
  TemporaryFile first(name);
  first.Write("first run");
  TemporaryFile second(name);
  second.Write("second run");
  EXPECT_EQ(first.ReadBack(), "first run");
  first.Erase();
  EXPECT_EQ(ReadFile(name), "second run");
  EXPECT_EQ(second.ReadBack(), "second run");
  ASSERT_EQ(unlink(name.c_str()), 0);
  EXPECT_NO_THROW(second.Erase());
  EXPECT_EQ(EntriesBesides(dir.Path(), ""), 0);
}

// What may not be replaced is "File access denied" and stays as it was; the run leaves no
// file behind.
TEST(TemporaryFileTest, RefusedNames) {
  TempDir dir;
  const std::string name = dir.File("temp.txt");
  WriteFile(dir.File("target"), "where the link leads");
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"folder", [&] { mkdir(name.c_str(), 0755); }},
      {"symbolic link", [&] { symlink(dir.File("target").c_str(), name.c_str()); }},
      {"named pipe", [&] { mkfifo(name.c_str(), 0666); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    struct stat before;
    ASSERT_EQ(lstat(name.c_str(), &before), 0);
    try {
      TemporaryFile file(name);
      file.Write("bytes");
      ADD_FAILURE() << "no error raised";
    } catch (const platform::EInOutError& error) {
      EXPECT_EQ(error.ErrorCode, 5);
    }
    struct stat after;
    ASSERT_EQ(lstat(name.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(EntriesBesides(dir.Path(), "target"), 1);
    std::filesystem::remove(name);
  }
  EXPECT_EQ(ReadFile(dir.File("target")), "where the link leads");

  // A folder that cannot be written, and a missing one.
  try {
    TemporaryFile(dir.File("no such folder/temp.txt")).Write("bytes");
    ADD_FAILURE() << "no error raised";
  } catch (const platform::EInOutError& error) {
    EXPECT_EQ(error.ErrorCode, 3);
  }
}

// A write that fails part-way (here at the file-size limit, as on a full disk) is "Disk full"
// and leaves no file, neither at the name nor beside it.
TEST(TemporaryFileTest, FailedWriteLeavesNothing) {
  TempDir dir;
  WriteFile(dir.File("temp.txt"), "earlier");
  const int result = fixtures::RunInChild(
      [&] {
        platform::IgnoreWriteSignals();
        try {
          TemporaryFile(dir.File("temp.txt")).Write(std::string(1 << 20, 'x'));
        } catch (const platform::EInOutError& error) {
          return error.ErrorCode == 101 ? 0 : 1;
        }
        return 2;
      },
      4096);
  EXPECT_EQ(result, 0) << "1: wrong error, 2: none; 128 + n: signal n";
  EXPECT_EQ(ReadFile(dir.File("temp.txt")), "earlier");
  EXPECT_EQ(EntriesBesides(dir.Path(), "temp.txt"), 0);
}

}  // namespace
