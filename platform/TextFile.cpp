#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/Errors.h"

namespace platform {

namespace {

constexpr size_t kBufferSize = 64 * 1024;
constexpr char kEndOfFile = 26;

// The run-time library's codes for a file used in the wrong state.
constexpr int kFileNotOpen = 103;
constexpr int kNotOpenForInput = 104;
constexpr int kNotOpenForOutput = 105;

// Opens `path` with `flags` and keeps the descriptor only for a regular file, whose
// status lands in `info`. O_NONBLOCK keeps a named pipe or a device from making open
// wait; the descriptor is made blocking again once it is known to be a regular file.
int OpenRegularFile(const std::string& path, int flags, mode_t mode, struct stat& info) {
  const int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) {
    if (errno == ENXIO) errno = EACCES;  // a named pipe without a reader, a socket
    return -1;
  }
  int error = 0;
  if (fstat(fd, &info) != 0) {
    error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
  } else if (fcntl(fd, F_SETFL, 0) != 0) {
    error = errno;
  }
  if (error == 0) return fd;
  close(fd);
  errno = error;
  return -1;
}

enum class Link {
  None,      // no symbolic link at the name
  Followed,  // a link a chosen file is written through
  Planted,   // a link of another user in a sticky folder that everybody may write
};

// What stands at `path`, for a write to a file the user chose. A link that another user made
// in a sticky folder that everybody may write (such as /tmp) would lead the write to a file
// of the user's that they never chose, so it is not followed: the kernel's
// protected_symlinks rule, kept also where that is switched off. In such a folder nobody
// else can replace a link that passes: the sticky bit lets only its owner and the folder's
// owner remove it.
Link ClassifyLink(const std::string& path) {
  struct stat link;
  struct stat folder;
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return Link::None;
  if (stat(ParentFolder(path).c_str(), &folder) != 0) return Link::Planted;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  if (shared && link.st_uid != geteuid() && link.st_uid != folder.st_uid) return Link::Planted;
  return Link::Followed;
}

}  // namespace

TextFile::TextFile(std::string path) : path_(std::move(path)) {}

TextFile::~TextFile() {
  if (fd_ < 0) return;
  if (writing_) {
    try {
      Flush();
    } catch (const EInOutError&) {
      // A destructor cannot report; callers that care call Close().
    }
  }
  close(fd_);
}

int OpenForReading(const std::string& path) {
  struct stat info;
  return OpenRegularFile(path, O_RDONLY, 0, info);
}

int OpenForWriting(const std::string& path, WriteAccess access) {
  const bool ownFileOnly = access == WriteAccess::OwnFileOnly;
  // No O_TRUNC: the file is emptied only once it has passed every check below.
  // O_NOFOLLOW: a symbolic link planted under a fixed name is refused, never written through.
  struct stat info;
  int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_NOFOLLOW, ownFileOnly ? 0600 : 0666, info);
  // Kernels refuse a link here with ELOOP or, in a sticky folder, with EACCES: what stands
  // at the name decides whether a chosen file's link is followed.
  if (fd < 0 && !ownFileOnly) {
    const int refused = errno;
    switch (ClassifyLink(path)) {
      case Link::None:
        errno = refused;
        break;
      case Link::Followed:
        fd = OpenRegularFile(path, O_WRONLY | O_CREAT, 0666, info);
        break;
      case Link::Planted:
        errno = EACCES;
        break;
    }
  }
  if (fd < 0) return -1;
  int error = 0;
  if (ownFileOnly && (info.st_uid != geteuid() || info.st_nlink != 1)) {
    error = EACCES;
  } else if (ownFileOnly && (info.st_mode & 077) != 0 && fchmod(fd, info.st_mode & 0700) != 0) {
    error = errno;
  } else if (ftruncate(fd, 0) != 0) {
    error = errno;
  }
  if (error == 0) return fd;
  close(fd);
  errno = error;
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put >= 0)
      done += static_cast<size_t>(put);
    else if (errno != EINTR)
      return false;
  }
  return true;
}

bool ReadAll(int fd, std::string& bytes) {
  char chunk[kBufferSize];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got == 0) return true;
    if (got > 0)
      bytes.append(chunk, static_cast<size_t>(got));
    else if (errno != EINTR)
      return false;
  }
}

void IgnoreWriteSignals() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

void TextFile::Reset() {
  if (fd_ >= 0) Close();
  Attach(OpenForReading(path_), false);
}

void TextFile::Rewrite(WriteAccess access) {
  if (fd_ >= 0) Close();
  Attach(OpenForWriting(path_, access), true);
}

void TextFile::Attach(int fd, bool writing) {
  if (fd < 0) RaiseInOutError(errno, path_);
  fd_ = fd;
  writing_ = writing;
  atEnd_ = false;
  buffer_.clear();
  pos_ = 0;
}

void TextFile::Fill() {
  buffer_.resize(kBufferSize);
  pos_ = 0;
  for (;;) {
    ssize_t got = read(fd_, buffer_.data(), buffer_.size());
    if (got >= 0) {
      buffer_.resize(static_cast<size_t>(got));
      return;
    }
    if (errno != EINTR) {
      buffer_.clear();
      RaiseInOutError(errno, path_);
    }
  }
}

char TextFile::ReadChar() {
  if (!Eof()) return buffer_[pos_++];
  return kEndOfFile;
}

bool TextFile::Eof() {
  if (fd_ < 0) throw EInOutError(kFileNotOpen);
  if (writing_) throw EInOutError(kNotOpenForInput);
  if (atEnd_) return true;
  if (pos_ == buffer_.size()) Fill();
  atEnd_ = buffer_.empty() || buffer_[pos_] == kEndOfFile;
  return atEnd_;
}

void TextFile::Write(std::string_view bytes) {
  if (fd_ < 0) throw EInOutError(kFileNotOpen);
  if (!writing_) throw EInOutError(kNotOpenForOutput);
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) Flush();
}

void TextFile::Flush() {
  const bool written = WriteAll(fd_, buffer_);
  buffer_.clear();  // what could not be written is lost; the error says so once
  if (!written) RaiseInOutError(errno, path_);
}

void TextFile::Close() {
  if (fd_ < 0) throw EInOutError(kFileNotOpen);
  if (writing_) {
    try {
      Flush();
    } catch (const EInOutError&) {
      close(fd_);
      fd_ = -1;
      throw;
    }
  }
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 && errno != EINTR) RaiseInOutError(errno, path_);
}

void EraseFile(const std::string& path) {
  if (unlink(path.c_str()) != 0) RaiseInOutError(errno, path);
}

}  // namespace platform
