#include "rows/byte_source.h"

#include <algorithm>
#include <cstring>

namespace vaporin::rows {

std::size_t StringSource::Read(char* buffer, std::size_t size) {
  const std::size_t n = std::min({size, chunk_, data_.size()});
  std::memcpy(buffer, data_.data(), n);
  data_.remove_prefix(n);
  return n;
}

}  // namespace vaporin::rows
