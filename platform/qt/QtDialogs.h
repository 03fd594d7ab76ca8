// The dialogs seam answered by real Qt dialogs.
#pragma once

#include <QStringList>
#include <string>

#include "platform/Dialogs.h"

namespace platform {

class QtDialogs : public Dialogs {
 public:
  // Each dialog is parented to the application's active window. Message boxes carry the
  // application's default title, the program file's name, and show their text as it stands.
  void ShowMessage(const std::string& text) override;
  // Caption, prompt and the default text selected; at most 255 characters.
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  // The save dialog adds DefaultExt to a name typed without one and replaces a file
  // without asking; the open dialog accepts a name that does not exist. After a choice
  // the current directory is the chosen file's folder (EnterFolderOf). The dialog opens in
  // DialogFolder(request).
  bool Execute(FileDialogRequest& request) override;
};

// "*.txt|*.txt|*.*|*.*" (description|patterns pairs, patterns separated by ';') as Qt
// name filters. "*.*" matches every file, with or without a dot, as it does on Windows.
QStringList QtNameFilters(const std::string& filter);

// Makes the folder of `path` the process's current directory, as the file dialogs leave
// it after a choice. A folder that cannot be entered leaves the directory as it was.
void EnterFolderOf(const std::string& path);

}  // namespace platform
