#include "platform/Errors.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {

namespace {

struct CodeText {
  int code;
  const char* text;
};

constexpr CodeText kInOutMessages[] = {
    {2, "File not found"},          {3, "Invalid filename"},          {4, "Too many open files"},
    {5, "File access denied"},      {100, "Read beyond end of file"}, {101, "Disk full"},
    {106, "Invalid numeric input"},
};

bool HasOwnMessage(int code) {
  for (const CodeText& entry : kInOutMessages)
    if (entry.code == code) return true;
  return false;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string ParentFolder(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

EInOutError::EInOutError(int code) : Exception(InOutErrorMessage(code)), ErrorCode(code) {}

EFOpenError::EFOpenError(const std::string& fileName) : Exception("Cannot open file " + fileName) {}

EFCreateError::EFCreateError(const std::string& fileName)
    : Exception("Cannot create file " + fileName) {}

EVariantError::EVariantError() : Exception("Invalid variant type conversion") {}

EOverflow::EOverflow() : Exception("Floating point overflow") {}

std::string InOutErrorMessage(int code) {
  for (const CodeText& entry : kInOutMessages)
    if (entry.code == code) return entry.text;
  return "I/O error " + std::to_string(code);
}

int InOutErrorCode(int errnoValue, const std::string& path) {
  switch (errnoValue) {
    case ENOENT:
      return IsFolder(ParentFolder(path)) ? 2 : 3;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP:  // a symbolic link refused by O_NOFOLLOW
      return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // beyond the file-size limit: no more room, as on a full disk
      return 101;
    case EIO:  // errno 5 would read "File access denied"; the system's device error code
      return 1117;
    default:
      // An errno that equals a numbered code (EINTR is 4, ENETUNREACH 101) must not take
      // that code's message.
      return HasOwnMessage(errnoValue) ? 1117 : errnoValue;
  }
}

void RaiseInOutError(int errnoValue, const std::string& path) {
  throw EInOutError(InOutErrorCode(errnoValue, path));
}

}  // namespace platform
