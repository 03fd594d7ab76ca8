/*
 * Turns a file's bytes into memo text with CR LF breaks, and reads and writes memo files, raising
 * EFOpenError or EFCreateError on failure.
 */
#include "platform/Memo.h"

#include <unistd.h>

#include <cerrno>

#include "platform/Errors.h"
#include "platform/TextFile.h"

namespace platform {

std::string NormalizeLineBreaks(const std::string& fileBytes) {
  std::string text;
  text.reserve(fileBytes.size() + fileBytes.size() / 16);
  for (size_t i = 0; i < fileBytes.size(); ++i) {
    const char c = fileBytes[i];
    if (c == '\r') {
      text += "\r\n";
      // A CR then LF is one break, so the LF is skipped: "a\r\nb" gives "a\r\nb", not two breaks.
      if (i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      text += "\r\n";
    } else {
      text += c;
    }
  }
  return text;
}

std::string ReadMemoFile(const std::string& path) {
  const int fd = OpenForReading(path);
  if (fd < 0) throw EFOpenError(path);
  std::string bytes;
  const bool read = ReadAll(fd, bytes);
  // Closed before the read result is checked, so a failed read still releases the descriptor.
  close(fd);
  if (!read) throw EFOpenError(path);
  return bytes;
}

void SaveMemoText(const std::string& path, const std::string& text) {
  const int fd = OpenForWriting(path, WriteAccess::ChosenFile);
  if (fd < 0) throw EFCreateError(path);
  // On a failed write the file exists but does not hold the text.
  const bool written = WriteAll(fd, text);
  // A close interrupted by a signal counts as done; any other close error, or an incomplete write,
  // raises.
  if ((close(fd) != 0 && errno != EINTR) || !written) throw EFCreateError(path);
}

}  // namespace platform
