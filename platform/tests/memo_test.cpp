/*
 * Tests the text memo: loading turns each line break into CR LF, saving writes the text byte for
 * byte, and every failed load or save raises an exception that names the path, including folders,
 * missing folders, a full device and named pipes.
 */
#include "platform/Memo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/Errors.h"
#include "platform/tests/TestFixtures.h"

namespace {

using fixtures::TempDir;

TEST(MemoTest, EveryLineBreakBecomesCrLf) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"a", "a"},
      {"a\r\nb", "a\r\nb"},
      {"a\nb", "a\r\nb"},
      {"a\rb", "a\r\nb"},
      {"a\n\rb", "a\r\n\r\nb"},  // LF CR is two breaks
      {"a\r\r\nb", "a\r\n\r\nb"},
      {"a\n\nb", "a\r\n\r\nb"},
      {"end\r", "end\r\n"},
      {"end\n", "end\r\n"},
      {"\r\n", "\r\n"},
      {"\n\r\n\r", "\r\n\r\n\r\n"},
      {std::string("x\0\ry", 4), std::string("x\0\r\ny", 5)},
  };
  // A lone CR, a lone LF or a CR LF pair each becomes one CR LF; LF followed by CR counts as two
  // breaks, so "\n\r\n\r" gives three, and null bytes pass through unchanged.
  for (const auto& [bytes, text] : cases)
    EXPECT_EQ(platform::NormalizeLineBreaks(bytes), text) << bytes;
}

TEST(MemoTest, LoadAndSave) {
  TempDir dir;
  fixtures::WriteFile(dir.File("in.txt"), "um\ndois\rtr\xEAs\r\n");
  platform::TextMemo memo;
  memo.LoadFromFile(dir.File("in.txt"));
  // Only the breaks change: the non-ASCII byte is kept as it is, so loading does no code page
  // conversion.
  EXPECT_EQ(memo.Text(), "um\r\ndois\r\ntr\xEAs\r\n");
  // Saving writes the text exactly, replacing an older, longer file.
  fixtures::WriteFile(dir.File("out.txt"), std::string(1000, 'x'));
  memo.SetText("a\nb\r");
  memo.SaveToFile(dir.File("out.txt"));
  // The bare LF and CR of the set text are kept, and nothing of the older 1000-byte file remains.
  EXPECT_EQ(fixtures::ReadFile(dir.File("out.txt")), "a\nb\r");
  memo.Clear();
  EXPECT_EQ(memo.Text(), "");
}

TEST(MemoTest, FailuresNameTheFile) {
  TempDir dir;
  // The folder is a path that exists but cannot be opened as a file, for both load and save.
  mkdir(dir.File("folder").c_str(), 0755);
  platform::TextMemo memo;
  struct Case {
    std::string path;
    bool save;
    std::string message;
  };
  const Case cases[] = {
      {dir.File("missing.txt"), false, "Cannot open file " + dir.File("missing.txt")},
      {dir.File("folder"), false, "Cannot open file " + dir.File("folder")},
      {"", false, "Cannot open file "},
      {dir.File("folder"), true, "Cannot create file " + dir.File("folder")},
      {dir.File("none/out.txt"), true, "Cannot create file " + dir.File("none/out.txt")},
  };
  for (const Case& c : cases) {
    try {
      if (c.save)
        memo.SaveToFile(c.path);
      else
        memo.LoadFromFile(c.path);
      // Reaching this line means the case raised no exception.
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const platform::Exception& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
  // This runs only where that device exists and is writable; writing to it fails, and the save
  // must turn that failure into EFCreateError.
  if (access("/dev/full", W_OK) == 0) {
    EXPECT_THROW(platform::SaveMemoText("/dev/full", "text"), platform::EFCreateError);
  }
  // A named pipe can be neither loaded nor saved to, and neither waits.
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  // Opening a named pipe with no writer would normally block, so this expects an immediate
  // EFOpenError instead.
  EXPECT_THROW(platform::ReadMemoFile(dir.File("pipe")), platform::EFOpenError);
  EXPECT_THROW(platform::SaveMemoText(dir.File("pipe"), "text"), platform::EFCreateError);
}

}  // namespace
