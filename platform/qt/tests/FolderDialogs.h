// Scripted dialogs whose file dialogs, like the real ones, leave the current directory at
// the folder of the file chosen.
#pragma once

#include "platform/qt/QtDialogs.h"
#include "platform/tests/ScriptedDialogs.h"

namespace fixtures {

class FolderDialogs : public ScriptedDialogs {
 public:
  bool Execute(platform::FileDialogRequest& request) override {
    if (!ScriptedDialogs::Execute(request)) return false;
    platform::EnterFolderOf(request.FileName);
    return true;
  }
};

}  // namespace fixtures
