// The platform's exceptions. Every failure of the programs is one of these; only the
// application's default handler catches them and shows what() in a message box.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failed text-file operation, carrying the numbered code ("File not found" for 2, ...).
class EInOutError : public Exception {
 public:
  explicit EInOutError(int code);
  int ErrorCode;
};

// "Cannot open file %s": a memo could not load a file.
class EFOpenError : public Exception {
 public:
  explicit EFOpenError(const std::string& fileName);
};

// "Cannot create file %s": a memo could not save to a file.
class EFCreateError : public Exception {
 public:
  explicit EFCreateError(const std::string& fileName);
};

// "'%s' is not a valid floating point value".
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// "Invalid variant type conversion": a null field read as a string.
class EVariantError : public Exception {
 public:
  EVariantError();
};

// "Floating point overflow": a result too large for a 64-bit float.
class EOverflow : public Exception {
 public:
  EOverflow();
};

// An error of the table layer (alias, folder, file, field, engine).
class EDatabaseError : public Exception {
 public:
  using Exception::Exception;
};

// The message of a numbered file error: 2 "File not found", ..., otherwise "I/O error %d".
std::string InOutErrorMessage(int code);

// The folder part of a path as given ("." for a bare name, "/" for a file in the root).
std::string ParentFolder(const std::string& path);

// The one place where an errno value becomes a numbered file error code.
// `path` lets ENOENT tell a missing file (2) from a missing folder (3).
int InOutErrorCode(int errnoValue, const std::string& path);

[[noreturn]] void RaiseInOutError(int errnoValue, const std::string& path);

}  // namespace platform
