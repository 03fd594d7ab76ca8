#include "platform/Dialogs.h"

#include <iostream>

namespace platform {

namespace {

// Until a program installs its dialogs: messages go to stderr and every question is
// answered with "cancel".
class ConsoleDialogs : public Dialogs {
 public:
  void ShowMessage(const std::string& text) override { std::cerr << text << std::endl; }
  std::string InputBox(const std::string&, const std::string&,
                       const std::string& defaultText) override {
    return defaultText;
  }
  bool Execute(FileDialogRequest&) override { return false; }
};

ConsoleDialogs consoleDialogs;
Dialogs* current = &consoleDialogs;

}  // namespace

Dialogs& CurrentDialogs() {
  return *current;
}

void SetDialogs(Dialogs* dialogs) {
  current = dialogs ? dialogs : &consoleDialogs;
}

}  // namespace platform
