#include "platform/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "platform/Errors.h"
#include "platform/tests/TestFixtures.h"

namespace {

using fixtures::ReadFile;
using fixtures::TempDir;
using fixtures::WriteFile;
using platform::EInOutError;
using platform::TextFile;

// The code of the EInOutError that `body` raises (0 when it raises none), checking that
// its message is the one of the code.
int ErrorCode(const std::function<void()>& body) {
  try {
    body();
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.what(), platform::InOutErrorMessage(error.ErrorCode));
    return error.ErrorCode;
  }
  return 0;
}

TEST(InOutErrorTest, Messages) {
  const std::pair<int, const char*> cases[] = {
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {100, "Read beyond end of file"},
      {101, "Disk full"},
      {106, "Invalid numeric input"},
      {32, "I/O error 32"},
      {1117, "I/O error 1117"},
  };
  for (const auto& [code, text] : cases) {
    EXPECT_EQ(platform::InOutErrorMessage(code), text);
    EXPECT_STREQ(EInOutError(code).what(), text);
  }
}

TEST(InOutErrorTest, ErrnoMapping) {
  TempDir dir;
  const std::pair<int, int> cases[] = {
      {ENOTDIR, 3},
      {ENAMETOOLONG, 3},
      {EINVAL, 3},
      {EMFILE, 4},
      {ENFILE, 4},
      {EACCES, 5},
      {EPERM, 5},
      {EROFS, 5},
      {EISDIR, 5},
      {ELOOP, 5},
      {ENOSPC, 101},
      {EDQUOT, 101},
      {EIO, 1117},
      {EXDEV, EXDEV},
      // Values that equal a numbered code must not borrow its message.
      {EINTR, 1117},
      {ENETDOWN, 1117},
      {ENETUNREACH, 1117},
  };
  for (const auto& [errnoValue, code] : cases)
    EXPECT_EQ(platform::InOutErrorCode(errnoValue, dir.File("x")), code) << errnoValue;
  // A missing file is told from a missing folder by its parent.
  EXPECT_EQ(platform::InOutErrorCode(ENOENT, dir.File("x")), 2);
  EXPECT_EQ(platform::InOutErrorCode(ENOENT, dir.File("no/x")), 3);
  EXPECT_EQ(platform::InOutErrorCode(ENOENT, "relative-name"), 2);
}

TEST(TextFileTest, OpenErrors) {
  TempDir dir;
  mkdir(dir.File("folder").c_str(), 0755);
  WriteFile(dir.File("target"), "keep");
  symlink(dir.File("target").c_str(), dir.File("link").c_str());
  struct Case {
    const char* what;
    std::function<void()> body;
    int code;
  };
  const Case cases[] = {
      {"reset of a missing file", [&] { TextFile(dir.File("none")).Reset(); }, 2},
      {"reset in a missing folder", [&] { TextFile(dir.File("none/f")).Reset(); }, 3},
      {"reset of a folder", [&] { TextFile(dir.File("folder")).Reset(); }, 5},
      {"rewrite of a folder", [&] { TextFile(dir.File("folder")).Rewrite(); }, 5},
      {"rewrite in a missing folder", [&] { TextFile(dir.File("none/f")).Rewrite(); }, 3},
      {"rewrite through a symbolic link", [&] { TextFile(dir.File("link")).Rewrite(); }, 5},
      {"erase of a missing file", [&] { platform::EraseFile(dir.File("none")); }, 2},
      {"erase of a folder", [&] { platform::EraseFile(dir.File("folder")); }, 5},
      {"read of a closed file", [&] { TextFile(dir.File("target")).ReadChar(); }, 103},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorCode(c.body), c.code) << c.what;
  EXPECT_EQ(ReadFile(dir.File("target")), "keep");  // the link's target is untouched
}

// A named pipe that nobody writes to or reads from must not hang the program: it reads
// as an empty file, and writing to it fails at once.
TEST(TextFileTest, NamedPipesDoNotHang) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  TextFile in(dir.File("pipe"));
  in.Reset();
  EXPECT_TRUE(in.Eof());
  EXPECT_EQ(in.ReadChar(), 26);
  in.Close();
  EXPECT_EQ(ErrorCode([&] { TextFile(dir.File("pipe")).Rewrite(); }), ENXIO);
}

TEST(TextFileTest, ReadOnlyTargets) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  TempDir dir;
  WriteFile(dir.File("readonly"), "x");
  chmod(dir.File("readonly").c_str(), 0444);
  EXPECT_EQ(ErrorCode([&] { TextFile(dir.File("readonly")).Rewrite(); }), 5);
  mkdir(dir.File("locked").c_str(), 0555);
  EXPECT_EQ(ErrorCode([&] { TextFile(dir.File("locked/new")).Rewrite(); }), 5);
}

TEST(TextFileTest, DiskFull) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  // A small write stays in the buffer until Close; a large one fails at once.
  TextFile small("/dev/full");
  small.Rewrite();
  small.Write("a few bytes");
  EXPECT_EQ(ErrorCode([&] { small.Close(); }), 101);
  TextFile large("/dev/full");
  large.Rewrite();
  EXPECT_EQ(ErrorCode([&] { large.Write(std::string(1 << 20, 'x')); }), 101);
}

// Byte-wise reading ends at the last byte or at the first byte 26; at the end ReadChar
// yields 26 and stays.
TEST(TextFileTest, EndOfFileRule) {
  struct Case {
    std::string bytes;
    std::string read;  // what is read before the end
  };
  const Case cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"ab\x1A"
       "cd",
       "ab"},
      {"\x1A"
       "abc",
       ""},
      {"a\r\n\x1A\x1A", "a\r\n"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteFile(dir.File("f"), c.bytes);
    TextFile file(dir.File("f"));
    file.Reset();
    std::string read;
    while (!file.Eof()) read += file.ReadChar();
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(file.ReadChar(), 26);
    EXPECT_EQ(file.ReadChar(), 26);
    EXPECT_TRUE(file.Eof());
    file.Close();
  }
}

TEST(TextFileTest, LargeFilesRoundTrip) {
  // Many small writes and a read across many buffer fills; every byte but 26.
  std::string expected;
  for (int i = 0; i < 300000; ++i) {
    char c = static_cast<char>(i % 256);
    expected += c == 26 ? 'z' : c;
  }
  TempDir dir;
  TextFile out(dir.File("big"));
  out.Rewrite();
  for (size_t i = 0; i < expected.size(); i += 7) out.Write(expected.substr(i, 7));
  out.Close();
  EXPECT_EQ(ReadFile(dir.File("big")), expected);

  TextFile in(dir.File("big"));
  in.Reset();
  std::string read;
  while (!in.Eof()) read += in.ReadChar();
  in.Close();
  EXPECT_EQ(read, expected);
}

TEST(TextFileTest, RewriteReplacesAndEraseRemoves) {
  TempDir dir;
  WriteFile(dir.File("f"), "old content that is longer");
  TextFile file(dir.File("f"));
  file.Rewrite();
  file.Write("new");
  file.Close();
  EXPECT_EQ(ReadFile(dir.File("f")), "new");
  const mode_t mask = umask(022);
  umask(mask);
  TextFile fresh(dir.File("fresh"));
  fresh.Rewrite();
  fresh.Close();
  struct stat info;
  ASSERT_EQ(stat(dir.File("fresh").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666u & ~mask);
  platform::EraseFile(dir.File("f"));
  EXPECT_NE(access(dir.File("f").c_str(), F_OK), 0);
}

}  // namespace
