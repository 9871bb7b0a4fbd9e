// A file written whole or not at all: the bytes go to a temporary file beside
// the target, which replaces the target only when the writing is complete.
#pragma once

#include <cstdio>
#include <string>

namespace vaporin::cli {

class OutputFile {
 public:
  // Creates the temporary file in the target's directory. Throws StreamError.
  explicit OutputFile(std::string target);
  // Without Commit the temporary file is removed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::FILE* file() const { return file_; }
  // Flushes the file to disk and renames it to the target. Throws
  // StreamError (the temporary file is then removed too).
  void Commit();

 private:
  std::string target_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
};

}  // namespace vaporin::cli
