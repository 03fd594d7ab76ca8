// The seam between the programs and the modal dialogs of the window system: message
// boxes, the input box, file dialogs and the application's default exception handler.
// The Qt programs install QtDialogs; tests install a scripted implementation.
#pragma once

#include <exception>
#include <string>

namespace platform {

// What a file dialog is asked for and gives back; paths are native (UTF-8) strings.
struct FileDialogRequest {
  bool Save = false;
  std::string Filter;      // "*.txt|*.txt|*.*|*.*" style, empty for all files
  std::string DefaultExt;  // added to a name typed without an extension
  std::string FileName;    // in: the file last chosen; out: the chosen file
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A message box with an OK button and the application's default title (UTF-8 text).
  virtual void ShowMessage(const std::string& text) = 0;
  // An input box; gives back defaultText when cancelled.
  virtual std::string InputBox(const std::string& caption, const std::string& prompt,
                               const std::string& defaultText) = 0;
  // A file dialog; true and request.FileName set when the user confirms.
  virtual bool Execute(FileDialogRequest& request) = 0;
  // The application's default handler: shows the exception's message.
  virtual void ShowException(const std::exception& error) { ShowMessage(error.what()); }
};

// The folder a file dialog opens in: that of the file last chosen when the request names
// one in a folder that exists, else the current directory (after a choice in either
// dialog, the chosen file's folder).
std::string DialogFolder(const FileDialogRequest& request);

// The dialogs in force; never null once a program or test has installed one.
Dialogs& CurrentDialogs();
void SetDialogs(Dialogs* dialogs);

// Runs `body`; an exception it raises is shown by the default handler. Returns false
// when it raised.
template <typename Body>
bool RunHandled(Body&& body) {
  try {
    body();
    return true;
  } catch (const std::exception& error) {
    CurrentDialogs().ShowException(error);
    return false;
  }
}

}  // namespace platform
