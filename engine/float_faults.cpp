#include "float_faults.h"

#include <cfenv>

#include "arithmetic_error.h"

namespace vaporin {

namespace {
constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}  // namespace

void ClearFloatFaults() noexcept { std::feclearexcept(kFaults); }

void CheckFloatFaults() {
  const int raised = std::fetestexcept(kFaults);
  if (raised == 0) return;
  std::feclearexcept(kFaults);
  // One fault usually comes alone; when several are pending the invalid
  // operation is the cause and the others its consequences.
  if (raised & FE_INVALID) throw ArithmeticError("Invalid floating point operation");
  if (raised & FE_DIVBYZERO) throw ArithmeticError("Floating point division by zero");
  throw ArithmeticError("Floating point overflow");
}

void ThrowInvalidOperation() { throw ArithmeticError("Invalid floating point operation"); }

void ThrowOverflow() { throw ArithmeticError("Floating point overflow"); }

}  // namespace vaporin
