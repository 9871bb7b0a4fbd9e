// The error that ends a calculation on an arithmetic fault.
#pragma once

#include <stdexcept>
#include <string>

namespace vaporin {

// Thrown for invalid operation, division by zero and overflow. The message is
// plain text meant for the user, for example "Floating point division by zero".
class ArithmeticError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vaporin
