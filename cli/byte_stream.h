// The files and standard streams a run reads and writes.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "files/fd_writer.h"
#include "rows/byte_source.h"

namespace vaporin::cli {

using rows::ByteSink;
using rows::ByteSource;
using rows::StreamError;
using rows::StringSink;
using rows::StringSource;

// A read or write that was waiting when the run was asked to stop.
class StreamStopped : public std::runtime_error {
 public:
  StreamStopped() : std::runtime_error("interrupted") {}
};

// An open file, not owned; `name` serves the messages. A read that waits
// (a pipe, a terminal) also ends, with StreamStopped, once `wakeFd` becomes
// readable: a stop must not wait for more input, nor be taken for its end.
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

// An open descriptor, not owned, written at once (no buffer to flush at the
// end). A write that waits (a full pipe) ends with StreamStopped once
// `wakeFd` becomes readable.
class FileSink : public ByteSink {
 public:
  FileSink(int fd, std::string name, int wakeFd = -1)
      : writer_(fd, wakeFd), name_(std::move(name)) {}
  void Write(std::string_view bytes) override;

 private:
  files::FdWriter writer_;
  std::string name_;
};

}  // namespace vaporin::cli
