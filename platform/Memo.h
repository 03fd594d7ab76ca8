// What a memo control offers the cores. The windows wrap a Qt widget; tests use TextMemo.
#pragma once

#include <string>

namespace platform {

// The text of a file as a memo holds it: every CR LF, lone CR and lone LF becomes CR LF.
std::string NormalizeLineBreaks(const std::string& fileBytes);

// The bytes of a whole file, as they stand; raises EFOpenError ("Cannot open file %s") on
// failure.
std::string ReadMemoFile(const std::string& path);

// Writes a memo's text exactly as it stands; raises EFCreateError on failure.
void SaveMemoText(const std::string& path, const std::string& text);

class Memo {
 public:
  virtual ~Memo() = default;
  virtual void Clear() = 0;
  // The text of the file at `path`, read with ReadMemoFile.
  void LoadFromFile(const std::string& path) { LoadFromBytes(ReadMemoFile(path)); }
  // The text of a file's bytes that the caller has read: every line break becomes CR LF.
  virtual void LoadFromBytes(const std::string& fileBytes) = 0;
  virtual void SaveToFile(const std::string& path) const = 0;
  virtual std::string Text() const = 0;  // Windows-1252 bytes, CR LF line breaks
};

// A memo that holds its bytes in memory.
class TextMemo : public Memo {
 public:
  void Clear() override { text_.clear(); }
  void LoadFromBytes(const std::string& fileBytes) override {
    text_ = NormalizeLineBreaks(fileBytes);
  }
  void SaveToFile(const std::string& path) const override { SaveMemoText(path, text_); }
  std::string Text() const override { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace platform
