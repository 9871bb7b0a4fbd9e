// New content for a path, written whole or not at all where the path is a
// file, and straight through where it is a FIFO, a character device or a
// socket (a pipe to another program, /dev/null, /dev/stdout).
//
// A symbolic link is followed to the file it names, which is replaced in
// its own directory. A path that leads to the process's own stdout or
// stderr (/dev/stdout) is written there, whatever that is. The new content goes to a temporary file there: an
// unnamed one (O_TMPFILE) where the file system has them, so that nothing
// is left behind when the process is killed, a hidden ".<name>.tmp-XXXXXX"
// otherwise. The commit gives it the old file's mode and, where the process
// may, its owner and group, flushes it to disk and renames it over the old
// file. Every step works on the directory opened at the start, so a
// directory renamed meanwhile takes the file with it.
#pragma once

#include <string>
#include <string_view>

#include <sys/stat.h>

#include "files/fd_writer.h"
#include "files/file_error.h"

namespace vaporin::files {

enum class NotRegular {
  kWriteThrough,  // a FIFO, character device or socket gets the bytes as they come
  kRefuse,        // only files are written: anything else is a NotAFileError
};

struct ReplaceOptions {
  NotRegular others = NotRegular::kRefuse;
  // Readable once a stop is asked for: ends the wait for a FIFO's reader and
  // for room in a full pipe (WaitEnded). -1: no stop.
  int wakeFd = -1;
  // false: a named temporary file even where an unnamed one could be made.
  bool unnamedTemporary = true;
};

class FileReplacement {
 public:
  // Opens the place for the new content. Throws NotAFileError for a
  // directory, a block device or a symbolic link to nothing, FileError when
  // the temporary file cannot be made, WaitEnded when a FIFO had no reader
  // until the stop.
  explicit FileReplacement(const std::string& path, const ReplaceOptions& options = {});
  // Without Commit the temporary file goes; the old file stays as it was.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Throws FileError or WaitEnded.
  void Write(std::string_view bytes);
  // Puts the file in place (or closes the FIFO, device or socket). Throws
  // FileError; the temporary file is gone then too.
  void Commit();

  bool WritesThrough() const { return through_; }
  // Whether the temporary file has a name in the directory (the fallback).
  bool HasTemporaryName() const { return !temporary_.empty(); }

 private:
  void Open(const ReplaceOptions& options);
  void Release();
  void OpenTemporary(const ReplaceOptions& options);
  void CheckNotRegular(const ReplaceOptions& options) const;
  void OpenThrough(mode_t type, const ReplaceOptions& options);
  void Link();
  [[noreturn]] void Fail(const std::string& action, int error);

  std::string path_;  // as given, for messages
  int dir_ = -1;      // the directory of the file that is written
  std::string name_;  // its name there, symbolic links followed
  int fd_ = -1;
  bool through_ = false;
  bool existed_ = false;
  struct stat old_ {};
  std::string temporary_;  // the named temporary file, empty for an unnamed one
  FdWriter writer_{-1};
};

// The whole `content` in place of the file at `path`; nothing but a file or
// a missing name is replaced. Throws NotAFileError or FileError.
void ReplaceFile(const std::string& path, std::string_view content);

}  // namespace vaporin::files
