// A header that does not give exactly two input columns, a unit that is not
// understood, or a column choice that names no column.
#pragma once

#include <stdexcept>

namespace vaporin::rows {

// The one-line message names the file (or the frame), the row and the
// columns.
class ColumnsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vaporin::rows
