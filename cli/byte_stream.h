// Where the bytes of a run come from and go to: a file or the standard
// streams, or a string in tests.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "files/fd_writer.h"

namespace vaporin::cli {

// A read or write that failed; the message names the file.
class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read or write that was waiting when the run was asked to stop.
class StreamStopped : public std::runtime_error {
 public:
  StreamStopped() : std::runtime_error("interrupted") {}
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`; 0 at the end. Throws StreamError.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Throws StreamError.
  virtual void Write(std::string_view bytes) = 0;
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

class StringSource : public ByteSource {
 public:
  // `chunk` limits each read, so that tests cross the reader's refills.
  explicit StringSource(std::string_view data, std::size_t chunk = 1 << 16)
      : data_(data), chunk_(chunk) {}
  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  std::string_view data_;
  std::size_t chunk_;
};

class StringSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

}  // namespace vaporin::cli
