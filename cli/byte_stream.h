// Where the bytes of a run come from and go to: a file or the standard
// streams, or a string in tests.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vaporin::cli {

// A read or write that failed; the message names the file.
class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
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
