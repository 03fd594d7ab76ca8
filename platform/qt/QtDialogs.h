// The dialogs seam answered by real Qt dialogs.
#pragma once

#include "platform/Dialogs.h"

class QWidget;

namespace platform {

class QtDialogs : public Dialogs {
 public:
  // Each dialog is parented to the application's active window.
  void ShowMessage(const std::string& text) override;
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  bool Execute(FileDialogRequest& request) override;
};

}  // namespace platform
