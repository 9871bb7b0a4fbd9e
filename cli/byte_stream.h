// The files and standard streams a run reads and writes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "rows/byte_source.h"

namespace vaporin::cli {

using rows::ByteSink;
using rows::ByteSource;
using rows::StreamError;
using rows::StringSink;
using rows::StringSource;

// An open file, not owned; `name` serves the messages. A read that waits
// (a pipe, a terminal) also ends, as the end of the input, once `wakeFd`
// becomes readable: a stop must not wait for more input.
class FileSource : public ByteSource {
 public:
  FileSource(int fd, std::string name, int wakeFd = -1)
      : fd_(fd), wakeFd_(wakeFd), name_(std::move(name)) {}
  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  int fd_;
  int wakeFd_;
  std::string name_;
};

class FileSink : public ByteSink {
 public:
  FileSink(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}
  void Write(std::string_view bytes) override;

 private:
  std::FILE* file_;
  std::string name_;
};

}  // namespace vaporin::cli
