#include "platform/TextFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/Memo.h"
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
      {EFBIG, 101},
      {EPIPE, 32},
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
      {"rewrite of a fixed name through a symbolic link",
       [&] { TextFile(dir.File("link")).Rewrite(platform::WriteAccess::OwnFileOnly); }, 5},
      {"erase of a missing file", [&] { platform::EraseFile(dir.File("none")); }, 2},
      {"erase of a folder", [&] { platform::EraseFile(dir.File("folder")); }, 5},
      {"read of a closed file", [&] { TextFile(dir.File("target")).ReadChar(); }, 103},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorCode(c.body), c.code) << c.what;
  EXPECT_EQ(ReadFile(dir.File("target")), "keep");  // the link's target is untouched

  // A file the user chose is written where the user's link leads; the link stays a link.
  TextFile chosen(dir.File("link"));
  chosen.Rewrite();
  chosen.Write("new");
  chosen.Close();
  EXPECT_EQ(ReadFile(dir.File("target")), "new");
  platform::SaveMemoText(dir.File("link"), "saved");
  EXPECT_EQ(ReadFile(dir.File("target")), "saved");
  struct stat info;
  ASSERT_EQ(lstat(dir.File("link").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// What stands at a path: its kind, owner, size and, for a regular file, its bytes. A
// refused target must show the same before and after.
std::string Fingerprint(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return "missing";
  std::string print = std::to_string(info.st_mode) + " " + std::to_string(info.st_uid) + " " +
                      std::to_string(info.st_size);
  if (S_ISREG(info.st_mode)) print += " " + ReadFile(path);
  return print;
}

// A child process that opens the named pipe for reading, tells the parent so through
// `ready`, and reads at most `bytes` bytes before it leaves.
pid_t StartPipeReader(const std::string& path, int bytes) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fixtures::StartChild([&] {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    (void)!write(ready[1], "x", 1);
    char buffer[16];
    for (int got = 0, waited = 0; fd >= 0 && got < bytes && waited < 500; ++waited) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) got += static_cast<int>(n);
      usleep(10000);
    }
    return 0;
  });
  char byte;
  (void)!read(ready[0], &byte, 1);
  close(ready[0]);
  close(ready[1]);
  return child;
}

// Nothing but a regular file is written: a named pipe (with or without a reader) could hang
// the program or end it with SIGPIPE, a device or a socket is no place for a text file, and
// at a fixed path in a shared folder a file of another user is theirs. Each is refused with
// "File access denied" before a byte is written, and is left as it was; the process lives.
TEST(TextFileTest, WriteTargetsThatAreNotRegularFiles) {
  alarm(60);  // a write that waits for ever fails the test instead of hanging it
  TempDir dir;
  const bool root = geteuid() == 0;
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(dir.File("idle-reader").c_str(), 0600), 0);
  const int idleReader = open(dir.File("idle-reader").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(idleReader, 0);
  ASSERT_EQ(mkfifo(dir.File("leaving-reader").c_str(), 0600), 0);
  const pid_t leavingReader = StartPipeReader(dir.File("leaving-reader"), 10);
  ASSERT_GT(leavingReader, 0);
  const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", dir.File("socket").c_str());
  ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  mkdir(dir.File("sticky").c_str(), 0755);
  chmod(dir.File("sticky").c_str(), 01777);
  WriteFile(dir.File("sticky/theirs"), "another user's file");
  // Without the sticky bit the kernel lets the file be opened: the uid check alone refuses.
  mkdir(dir.File("open").c_str(), 0755);
  chmod(dir.File("open").c_str(), 0777);
  WriteFile(dir.File("open/theirs"), "another user's file");
  // Links in the sticky folder to a file of the user's: one the user made, one of another.
  WriteFile(dir.File("mine"), "the user's own file");
  symlink(dir.File("mine").c_str(), dir.File("sticky/my-link").c_str());
  symlink(dir.File("mine").c_str(), dir.File("sticky/their-link").c_str());
  if (root) {
    ASSERT_EQ(chown(dir.File("sticky/theirs").c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(dir.File("open/theirs").c_str(), 65534, 65534), 0);
    ASSERT_EQ(lchown(dir.File("sticky/their-link").c_str(), 65534, 65534), 0);
  }
  WriteFile(dir.File("named-twice"), "one file, two names");
  ASSERT_EQ(link(dir.File("named-twice").c_str(), dir.File("second-name").c_str()), 0);
  WriteFile(dir.File("regular"), "an older, longer text");

  symlink(dir.File("pipe").c_str(), dir.File("link-to-pipe").c_str());
  symlink("/dev/null", dir.File("link-to-device").c_str());
  symlink(dir.File("socket").c_str(), dir.File("link-to-socket").c_str());
  symlink(dir.File("sticky").c_str(), dir.File("link-to-folder").c_str());
  WriteFile(dir.File("link-target"), "where a link leads");
  symlink(dir.File("link-target").c_str(), dir.File("link-to-file").c_str());

  const auto any = platform::WriteAccess::ChosenFile;
  const auto own = platform::WriteAccess::OwnFileOnly;
  struct Case {
    const char* kind;
    std::string path;
    std::vector<platform::WriteAccess> accesses;
    bool refused;
  };
  std::vector<Case> cases = {
      {"named pipe without a reader", dir.File("pipe"), {any, own}, true},
      {"named pipe with a reader that never reads", dir.File("idle-reader"), {any, own}, true},
      {"named pipe whose reader leaves after 10 bytes",
       dir.File("leaving-reader"),
       {any, own},
       true},
      {"device", "/dev/null", {any, own}, true},
      {"socket", dir.File("socket"), {any, own}, true},
      {"file with a second name", dir.File("second-name"), {own}, true},
      // A chosen file's link is followed, so what it leads to decides; a fixed name's link
      // is refused whatever it leads to.
      {"link to a named pipe", dir.File("link-to-pipe"), {any, own}, true},
      {"link to a device", dir.File("link-to-device"), {any, own}, true},
      {"link to a socket", dir.File("link-to-socket"), {any, own}, true},
      {"link to a folder", dir.File("link-to-folder"), {any, own}, true},
      {"link to a regular file, as a fixed name", dir.File("link-to-file"), {own}, true},
      {"regular file", dir.File("regular"), {any, own}, false},
  };
  // Only root can give a file to another user.
  if (root) {
    cases.push_back(
        {"file of another user in a sticky folder", dir.File("sticky/theirs"), {own}, true});
    cases.push_back({"file of another user in a world-writable folder without the sticky bit",
                     dir.File("open/theirs"),
                     {own},
                     true});
    cases.push_back({"link of another user in a sticky folder, to a file of the user's",
                     dir.File("sticky/their-link"),
                     {any, own},
                     true});
  }
  const std::string text(1 << 20, 'x');  // more than a pipe holds
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string before = Fingerprint(c.path);
    for (platform::WriteAccess access : c.accesses) {
      EXPECT_EQ(ErrorCode([&] {
                  TextFile file(c.path);
                  file.Rewrite(access);
                  file.Write(text);
                  file.Close();
                }),
                c.refused ? 5 : 0);
    }
    if (c.refused) {
      if (c.accesses.front() == any) {
        EXPECT_THROW(platform::SaveMemoText(c.path, text), platform::EFCreateError);
      }
      EXPECT_EQ(Fingerprint(c.path), before);
    } else {
      EXPECT_EQ(ReadFile(c.path), text);
    }
  }
  EXPECT_EQ(ReadFile(dir.File("link-target")), "where a link leads");
  EXPECT_EQ(ReadFile(dir.File("mine")), "the user's own file");
  // The user's own link there is followed.
  platform::SaveMemoText(dir.File("sticky/my-link"), "saved");
  EXPECT_EQ(ReadFile(dir.File("mine")), "saved");
  kill(leavingReader, SIGKILL);
  fixtures::WaitForChild(leavingReader);
  close(idleReader);
  close(socketFd);
  alarm(0);
}

// Reading stops at nothing but a regular file: a named pipe whose writer never writes would
// hang the run. Every other kind is refused as a folder is.
TEST(TextFileTest, ReadsOnlyRegularFiles) {
  alarm(60);
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(dir.File("idle-writer").c_str(), 0600), 0);
  const int idleWriter = open(dir.File("idle-writer").c_str(), O_RDWR);
  ASSERT_GE(idleWriter, 0);
  const std::string cases[] = {dir.File("pipe"), dir.File("idle-writer"), "/dev/zero"};
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(ErrorCode([&] {
                TextFile file(path);
                file.Reset();
                file.Eof();
              }),
              5);
    EXPECT_THROW(platform::ReadMemoFile(path), platform::EFOpenError);
  }
  close(idleWriter);
  alarm(0);
}

// The programs ignore SIGPIPE and SIGXFSZ: a write to a pipe whose reader has gone fails
// with an error instead of ending the process. Tried in a child, since the tests want the
// default action that would make such a fault show.
TEST(TextFileTest, WriteSignalsAreIgnored) {
  EXPECT_EQ(fixtures::RunInChild([] {
              platform::IgnoreWriteSignals();
              int ends[2];
              if (pipe(ends) != 0) return 2;
              close(ends[0]);
              const bool failed = write(ends[1], "x", 1) < 0 && errno == EPIPE;
              return failed && platform::InOutErrorMessage(platform::InOutErrorCode(EPIPE, "p")) ==
                                   "I/O error 32"
                         ? 0
                         : 1;
            }),
            0)
      << "128 + n: the child died of signal n";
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

// A write beyond the room it has (here the file-size limit, as a full disk would) fails:
// a small write stays in the buffer until Close, a large one fails at once, and a memo that
// cannot be saved whole is "Cannot create file".
TEST(TextFileTest, WriteBeyondTheRoomFails) {
  TempDir dir;
  const int result = fixtures::RunInChild(
      [&] {
        platform::IgnoreWriteSignals();
        int result = 0;
        TextFile small(dir.File("small"));
        small.Rewrite();
        small.Write(std::string(8192, 's'));
        if (ErrorCode([&] { small.Close(); }) != 101) result |= 4;
        TextFile large(dir.File("large"));
        large.Rewrite();
        if (ErrorCode([&] { large.Write(std::string(1 << 20, 'l')); }) != 101) result |= 8;
        try {
          platform::SaveMemoText(dir.File("memo"), std::string(8192, 'm'));
          result |= 16;
        } catch (const platform::EFCreateError& error) {
          if (error.what() != "Cannot create file " + dir.File("memo")) result |= 16;
        }
        return result;
      },
      4096);
  EXPECT_EQ(result, 0) << "4: small write, 8: large write, 16: memo; 128 + n: signal n";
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
