#include "platform/TemporaryFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Errors.h"
#include "platform/TextFile.h"

namespace platform {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the run may put its file in place of what stands at `name`: 0, or the errno
// that refuses it. Another user's regular file may be replaced where the folder lets us
// (rename then decides); it is never opened, so nothing of the run reaches it.
int ReplaceableError(const std::string& name) {
  struct stat info;
  if (lstat(name.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return EACCES;  // a link, a named pipe, a device, a socket
  // A read-only file of the user's own says that it is not to be replaced. One that another
  // run has removed meanwhile leaves nothing to replace.
  if (info.st_uid == geteuid() && faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0)
    return errno == ENOENT ? 0 : errno;
  return 0;
}

}  // namespace

TemporaryFile::TemporaryFile(std::string name) : name_(std::move(name)) {}

TemporaryFile::~TemporaryFile() {
  if (!created_.empty()) unlink(created_.c_str());
  if (fd_ >= 0) close(fd_);
}

void TemporaryFile::Write(std::string_view bytes) {
  // mkostemp creates a new file (O_EXCL: never an existing file, never through a link)
  // readable and writable by its owner only.
  std::string created = name_ + ".XXXXXX";
  const int fd = mkostemp(created.data(), O_CLOEXEC);
  if (fd < 0) RaiseInOutError(errno, name_);
  fd_ = fd;
  created_ = created;

  int error = WriteAll(fd_, bytes) ? 0 : errno;
  if (error == 0) error = ReplaceableError(name_);
  if (error == 0 && rename(created_.c_str(), name_.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(created_.c_str());
    created_.clear();
    close(fd_);
    fd_ = -1;
    RaiseInOutError(error, name_);
  }
  created_.clear();
}

std::string TemporaryFile::ReadBack() const {
  std::string bytes;
  if (lseek(fd_, 0, SEEK_SET) != 0 || !ReadAll(fd_, bytes)) RaiseInOutError(errno, name_);
  return bytes;
}

void TemporaryFile::Erase() {
  struct stat own;
  struct stat named;
  if (fstat(fd_, &own) != 0) RaiseInOutError(errno, name_);
  if (lstat(name_.c_str(), &named) != 0) {
    if (errno == ENOENT) return;
    RaiseInOutError(errno, name_);
  }
  // Another run may take the name over between the test and the unlink. Its file then goes
  // early, which costs it nothing: every run reads its bytes back through its open file.
  if (!SameFile(own, named)) return;
  if (unlink(name_.c_str()) != 0 && errno != ENOENT) RaiseInOutError(errno, name_);
}

}  // namespace platform
