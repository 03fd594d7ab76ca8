#include "platform/Dialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Errors.h"
#include "platform/tests/ScriptedDialogs.h"

namespace {

TEST(DialogsTest, DefaultAnswersCancel) {
  platform::Dialogs& dialogs = platform::CurrentDialogs();
  EXPECT_EQ(dialogs.InputBox("Caption", "Prompt", "default"), "default");
  platform::FileDialogRequest request;
  request.FileName = "before.txt";
  EXPECT_FALSE(dialogs.Execute(request));
  EXPECT_EQ(request.FileName, "before.txt");
}

TEST(DialogsTest, InstalledDialogsShowUnhandledErrors) {
  platform::Dialogs* before = &platform::CurrentDialogs();
  {
    fixtures::ScriptedDialogs scripted;
    EXPECT_EQ(&platform::CurrentDialogs(), &scripted);
    EXPECT_TRUE(platform::RunHandled([] {}));
    EXPECT_FALSE(platform::RunHandled([] { throw platform::EInOutError(2); }));
    EXPECT_FALSE(platform::RunHandled([] { throw std::runtime_error("other"); }));
    EXPECT_EQ(scripted.messages, (std::vector<std::string>{"File not found", "other"}));
  }
  EXPECT_EQ(&platform::CurrentDialogs(), before);
  platform::SetDialogs(nullptr);  // back to the default, never null
  EXPECT_EQ(platform::CurrentDialogs().InputBox("", "", "d"), "d");
}

}  // namespace
