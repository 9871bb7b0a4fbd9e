#include "byte_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vaporin::cli {

std::size_t FileSource::Read(char* buffer, std::size_t size) {
  const std::size_t got = std::fread(buffer, 1, size, file_);
  if (got == 0 && std::ferror(file_)) {
    throw StreamError(name_ + ": cannot read: " + std::strerror(errno));
  }
  return got;
}

void FileSink::Write(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    throw StreamError(name_ + ": cannot write: " + std::strerror(errno));
  }
}

std::size_t StringSource::Read(char* buffer, std::size_t size) {
  const std::size_t n = std::min({size, chunk_, data_.size()});
  std::memcpy(buffer, data_.data(), n);
  data_.remove_prefix(n);
  return n;
}

}  // namespace vaporin::cli
