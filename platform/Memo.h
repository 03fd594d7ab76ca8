// What a memo control offers the cores. The windows wrap a Qt widget; tests use TextMemo.
#pragma once

#include <string>

namespace platform {

// The text of a file as a memo holds it: every CR LF, lone CR and lone LF becomes CR LF.
std::string NormalizeLineBreaks(const std::string& fileBytes);

// Reads a whole file for a memo; raises EFOpenError ("Cannot open file %s") on failure.
std::string LoadMemoText(const std::string& path);

// Writes a memo's text exactly as it stands; raises EFCreateError on failure.
void SaveMemoText(const std::string& path, const std::string& text);

class Memo {
 public:
  virtual ~Memo() = default;
  virtual void Clear() = 0;
  virtual void LoadFromFile(const std::string& path) = 0;  // CR LF normalisation
  virtual void SaveToFile(const std::string& path) const = 0;
  virtual std::string Text() const = 0;  // Windows-1252 bytes, CR LF line breaks
};

// A memo that holds its bytes in memory.
class TextMemo : public Memo {
 public:
  void Clear() override { text_.clear(); }
  void LoadFromFile(const std::string& path) override { text_ = LoadMemoText(path); }
  void SaveToFile(const std::string& path) const override { SaveMemoText(path, text_); }
  std::string Text() const override { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace platform
