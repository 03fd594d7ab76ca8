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
  // Takes over a descriptor just opened (raising the open's error when it failed).
  void Attach(int fd, bool writing);
  void Fill();
  void Flush();

  std::string path_;
  int fd_ = -1;
  bool writing_ = false;
  bool atEnd_ = false;
  std::string buffer_;
  size_t pos_ = 0;
};

// Opens a file for reading: the descriptor, or -1 with errno set (EISDIR for a folder).
// Opening a named pipe does not wait for a writer, so a pipe named by mistake reads as
// empty instead of hanging the program.
int OpenForReading(const std::string& path);

// Creates or empties a file for writing, with `extraFlags` added to open's flags: the
// descriptor, or -1 with errno set. A named pipe without a reader fails at once.
int OpenForWriting(const std::string& path, int extraFlags);

// Deletes a file; raises EInOutError when it cannot.
void EraseFile(const std::string& path);

}  // namespace platform
