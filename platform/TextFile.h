// Text files as the programs use them: assign a name, open for reading (Reset) or
// writing (Rewrite), read one byte at a time, write strings, close, erase.
// Every failed operation raises EInOutError with the numbered code.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class TextFile {
 public:
  explicit TextFile(std::string path);  // assign; opens nothing
  ~TextFile();                          // closes silently when still open
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens the file for reading from its first byte. A folder is "File access denied".
  void Reset();
  // Creates or empties the file for writing. Never follows a symbolic link in the last
  // path component (a link is "File access denied").
  void Rewrite();

  // Byte-wise reading: the file ends at its last byte or at its first byte 26, whichever
  // comes first. At the end ReadChar yields 26 and does not move.
  char ReadChar();
  bool Eof();

  void Write(std::string_view bytes);
  // Flushes and closes; a failing flush (a full disk) raises like any write.
  void Close();

  const std::string& Path() const { return path_; }

 private:
  void Fill();
  void Flush();

  std::string path_;
  int fd_ = -1;
  bool writing_ = false;
  bool atEnd_ = false;
  std::string buffer_;
  size_t pos_ = 0;
};

// Deletes a file; raises EInOutError when it cannot.
void EraseFile(const std::string& path);

}  // namespace platform
