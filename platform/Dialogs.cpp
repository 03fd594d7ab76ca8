/*
 * Supplies the fallback dialogs and the global switch through which the programs reach the dialogs
 * in force. Until SetDialogs installs another implementation, a console one prints messages to
 * stderr and declines every question; passing null to SetDialogs restores it, so CurrentDialogs
 * never dereferences null.
 */
#include "platform/Dialogs.h"

#include <filesystem>
#include <iostream>
#include <system_error>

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

std::string DialogFolder(const FileDialogRequest& request) {
  const std::filesystem::path folder = std::filesystem::path(request.FileName).parent_path();
  std::error_code error;
  // A bare file name has an empty parent path. That case, or a folder that no longer exists, falls
  // back to the current directory. The error_code overloads keep filesystem failures from
  // throwing.
  if (!folder.empty() && std::filesystem::is_directory(folder, error)) return folder.string();
  return std::filesystem::current_path(error).string();
}

Dialogs& CurrentDialogs() {
  return *current;
}

void SetDialogs(Dialogs* dialogs) {
  current = dialogs ? dialogs : &consoleDialogs;
}

}  // namespace platform
