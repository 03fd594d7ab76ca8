// Text files as the programs use them: assign a name, open for reading (Reset) or
// writing (Rewrite), read one byte at a time, write strings, close, erase.
// Every failed operation raises EInOutError with the numbered code.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// Which file a write may replace. A file the user names is written where the user's own
// symbolic link leads, as editors do. A file at a fixed path in a folder that every user can
// write (the analysis report) must be the user's own: anybody could have made it, or planted
// a link under its name.
enum class WriteAccess {
  ChosenFile,   // any regular file the user may write, also at the end of a symbolic link
                // (but not one that another user made in a sticky folder, such as /tmp)
  OwnFileOnly,  // never through a link; only a regular file of the user's own, with no
                // other name; kept private
};

class TextFile {
 public:
  explicit TextFile(std::string path);  // assign; opens nothing
  ~TextFile();                          // closes silently when still open
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens the file for reading from its first byte. Anything but a regular file (a
  // folder, a named pipe, a device) is "File access denied".
  void Reset();
  // Creates or empties the file for writing. Anything but a regular file (also where a
  // link leads) is "File access denied", and is left as it was. With OwnFileOnly, so is a
  // symbolic link in the last path component and a file of another user or with more than
  // one name, and the file is made readable and writable by its owner only.
  void Rewrite(WriteAccess access = WriteAccess::ChosenFile);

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

// Opens a regular file for reading: the descriptor, or -1 with errno set (EISDIR for a
// folder, EACCES for a named pipe, a device or a socket). Nothing waits: a named pipe
// without a writer is refused at once instead of hanging the program.
int OpenForReading(const std::string& path);

// Creates or empties a regular file for writing: the descriptor, or -1 with errno set
// (EISDIR for a folder, EACCES for anything else that is not a regular file and for a link
// of another user in a sticky folder; with OwnFileOnly, ELOOP for a symbolic link and EACCES
// for a file of another user or with a second name). A refused target is neither emptied
// nor written.
int OpenForWriting(const std::string& path, WriteAccess access);

// Writes all of `bytes` to an open descriptor; false with errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes);
// Appends what an open descriptor holds from its position to its end to `bytes`; false
// with errno set when a read fails.
bool ReadAll(int fd, std::string& bytes);

// Ignores the signals that a write can raise (SIGPIPE for a pipe whose reader has gone,
// SIGXFSZ beyond the file-size limit), so that the write fails with an error the user
// reads instead of ending the program. The programs call it at start-up.
void IgnoreWriteSignals();

// Deletes a file; raises EInOutError when it cannot.
void EraseFile(const std::string& path);

}  // namespace platform
