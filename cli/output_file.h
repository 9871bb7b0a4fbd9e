// The -o file: written whole or not at all where it is a file (symbolic
// links followed), straight through where it is a FIFO, a character device
// or a socket (-o /dev/null, -o /dev/stdout, a pipe to another program).
#pragma once

#include <string>
#include <string_view>

#include "cli/byte_stream.h"
#include "files/replace_file.h"

namespace vaporin::cli {

// A target that no output may go to (a directory, a block device, a
// symbolic link to nothing): a usage error.
class OutputUsageError : public StreamError {
 public:
  using StreamError::StreamError;
};

class OutputFile : public ByteSink {
 public:
  // Opens the target; a FIFO's open waits for its reader until `wakeFd`
  // is readable. Throws OutputUsageError, StreamError or StreamStopped.
  OutputFile(const std::string& target, int wakeFd);

  // Throws StreamError or StreamStopped.
  void Write(std::string_view bytes) override;
  // Puts the file in place. Throws StreamError. Without it the old file
  // stays as it was and no temporary file is left.
  void Commit();

 private:
  files::FileReplacement file_;
};

}  // namespace vaporin::cli
