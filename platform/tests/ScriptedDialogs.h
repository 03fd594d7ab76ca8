// A dialogs seam for tests: answers come from queues the test fills, and every message
// shown is recorded.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace fixtures {

class ScriptedDialogs : public platform::Dialogs {
 public:
  ScriptedDialogs() : previous_(&platform::CurrentDialogs()) { platform::SetDialogs(this); }
  ~ScriptedDialogs() override { platform::SetDialogs(previous_); }

  // nullopt answers "cancel".
  std::deque<std::optional<std::string>> inputAnswers;
  std::deque<std::optional<std::string>> fileAnswers;
  std::vector<std::string> messages;
  std::vector<platform::FileDialogRequest> fileRequests;
  std::vector<std::string> fileFolders;  // the folder each file dialog opened in
  std::vector<std::string> inputDefaults;
  // Called while a message box is "open", before it returns.
  std::function<void(const std::string&)> onMessage;

  void ShowMessage(const std::string& text) override {
    messages.push_back(text);
    if (onMessage) onMessage(text);
  }
  std::string InputBox(const std::string&, const std::string&,
                       const std::string& defaultText) override {
    inputDefaults.push_back(defaultText);
    std::optional<std::string> answer;
    if (!inputAnswers.empty()) {
      answer = inputAnswers.front();
      inputAnswers.pop_front();
    }
    return answer ? *answer : defaultText;
  }
  bool Execute(platform::FileDialogRequest& request) override {
    fileRequests.push_back(request);
    fileFolders.push_back(platform::DialogFolder(request));
    if (fileAnswers.empty() || !fileAnswers.front()) {
      if (!fileAnswers.empty()) fileAnswers.pop_front();
      return false;
    }
    request.FileName = *fileAnswers.front();
    fileAnswers.pop_front();
    return true;
  }

 private:
  platform::Dialogs* previous_;
};

}  // namespace fixtures
