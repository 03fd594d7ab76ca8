// A temporary file of one run under a fixed name, in a folder that other runs of the program
// and other users may share (the current directory can be any folder a file was chosen in).
// The run's bytes go into a new file of its own, readable and writable by its owner only,
// which then takes the place of what stood at the name. The bytes are read back through the
// open file, and the name is removed only while it is still this run's file, so a run that
// takes the name over meanwhile neither sees nor loses anything.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class TemporaryFile {
 public:
  explicit TemporaryFile(std::string name);  // assigns; creates nothing
  // Closes the file. A file that never reached its name is removed; one that did stays
  // there until Erase.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates the run's file beside the name, writes `bytes` and puts the file at the name.
  // What stands there is replaced when it is a regular file, except a read-only file of the
  // user's own; that, a folder, a symbolic link and anything else are "File access
  // denied" and are left as they were, as is whatever the folder does not let this user
  // replace. On any failure the run's file is gone and the name is untouched.
  void Write(std::string_view bytes);
  // The bytes that Write wrote, read from the run's own file.
  std::string ReadBack() const;
  // Removes the name when it is still the run's file; a name that is gone or that another
  // run has taken over is no error.
  void Erase();

 private:
  std::string name_;
  int fd_ = -1;
  std::string created_;  // the run's own name for the file until it takes `name_`
};

}  // namespace platform
