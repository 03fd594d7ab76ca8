/*
 * Tests the dialog layer: the default dialogs answer as if cancelled, DialogFolder picks where a
 * file dialog opens, and ScriptedDialogs installs itself as the current dialogs, so RunHandled
 * shows its error messages there until the object goes out of scope.
 */
#include "platform/Dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/Errors.h"
#include "platform/tests/ScriptedDialogs.h"
#include "platform/tests/TestFixtures.h"

namespace {

TEST(DialogsTest, DefaultAnswersCancel) {
  platform::Dialogs& dialogs = platform::CurrentDialogs();
  // A cancelled input box yields the supplied default, and a cancelled file dialog leaves FileName
  // unchanged.
  EXPECT_EQ(dialogs.InputBox("Caption", "Prompt", "default"), "default");
  platform::FileDialogRequest request;
  request.FileName = "before.txt";
  EXPECT_FALSE(dialogs.Execute(request));
  EXPECT_EQ(request.FileName, "before.txt");
}

// A dialog opens in the folder of the file it last chose, else in the current directory.
TEST(DialogsTest, DialogFolderIsTheLastFilesOrTheCurrentOne) {
  fixtures::TempDir current, other;
  const std::filesystem::path before = std::filesystem::current_path();
  // The current directory is set so that the fallback cases resolve to a known folder; the old one
  // is restored at the end of the test.
  std::filesystem::current_path(current.Path());
  const std::string here = std::filesystem::current_path().string();
  // A name whose folder no longer exists and a bare relative name both fall back to the current
  // directory, as an empty name does.
  const struct {
    std::string fileName;
    std::string folder;
  } cases[] = {
      {"", here},
      {other.File("last.txt"), other.Path()},
      {other.File("gone/last.txt"), here},
      {"last.txt", here},
  };
  for (const auto& c : cases) {
    platform::FileDialogRequest request;
    request.FileName = c.fileName;
    EXPECT_EQ(platform::DialogFolder(request), c.folder) << c.fileName;
  }
  std::filesystem::current_path(before);
}

TEST(DialogsTest, InstalledDialogsShowUnhandledErrors) {
  platform::Dialogs* before = &platform::CurrentDialogs();
  {
    fixtures::ScriptedDialogs scripted;
    // Constructing ScriptedDialogs installs it; its destructor puts back the previous dialogs,
    // which is checked after the block.
    EXPECT_EQ(&platform::CurrentDialogs(), &scripted);
    EXPECT_TRUE(platform::RunHandled([] {}));
    // RunHandled returns false when the body throws and shows the message, so error code 2 is
    // expected to appear as "File not found".
    EXPECT_FALSE(platform::RunHandled([] { throw platform::EInOutError(2); }));
    EXPECT_FALSE(platform::RunHandled([] { throw std::runtime_error("other"); }));
    EXPECT_EQ(scripted.messages, (std::vector<std::string>{"File not found", "other"}));
  }
  EXPECT_EQ(&platform::CurrentDialogs(), before);
  // Passing null selects the built-in default, which again answers an input box with its default
  // text.
  platform::SetDialogs(nullptr);  // back to the default, never null
  EXPECT_EQ(platform::CurrentDialogs().InputBox("", "", "d"), "d");
}

}  // namespace
