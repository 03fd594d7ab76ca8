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
  char chunk[64 * 1024];
  for (;;) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      throw EFOpenError(path);
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<size_t>(got));
  }
  close(fd);
  return bytes;
}

void SaveMemoText(const std::string& path, const std::string& text) {
  const int fd = OpenForWriting(path, WriteAccess::ChosenFile);
  if (fd < 0) throw EFCreateError(path);
  size_t done = 0;
  while (done < text.size()) {
    ssize_t put = write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      close(fd);
      throw EFCreateError(path);  // the file exists but does not hold the text
    }
    done += static_cast<size_t>(put);
  }
  if (close(fd) != 0 && errno != EINTR) throw EFCreateError(path);
}

}  // namespace platform
