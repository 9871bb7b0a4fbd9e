// Where the bytes of a table come from and go to: the reader and writer see
// only these; files and the standard streams are the command line's, strings
// serve tests and callers that hold the text already.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vaporin::rows {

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

}  // namespace vaporin::rows
