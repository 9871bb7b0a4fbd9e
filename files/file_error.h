// What goes wrong with a file the program writes, as messages that name it.
#pragma once

#include <stdexcept>
#include <string>

namespace vaporin::files {

// A file operation that failed. what() is "<path>: <action>: <reason>" (or
// "<path>: <reason>"); reason() alone serves messages that name the path in
// their own words.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& path, const std::string& action, const std::string& reason)
      : std::runtime_error(path + ": " + (action.empty() ? "" : action + ": ") + reason),
        reason_(reason) {}
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// The path names something no new content may go to: a directory, a block
// device, a symbolic link to nothing, or (where only files are written) a
// FIFO, device or socket. A usage error rather than a fault of the system.
class NotAFileError : public FileError {
 public:
  NotAFileError(const std::string& path, const std::string& reason) : FileError(path, "", reason) {}
};

// A wait for another process (a reader for a FIFO, room in a full pipe)
// ended because the wake descriptor became readable: the run is asked to stop.
class WaitEnded : public std::runtime_error {
 public:
  WaitEnded() : std::runtime_error("interrupted") {}
};

}  // namespace vaporin::files
