#include "engine/detail/float_faults.h"

#include <cfenv>

#include "engine/arithmetic_error.h"
#include "engine/detail/fault_status.h"

namespace vaporin {

namespace {
constexpr int kFaults = static_cast<int>(detail::kFaultBits);
}  // namespace

void ClearFloatFaults() noexcept { std::feclearexcept(kFaults); }

void CheckFloatFaults() {
  const int raised = std::fetestexcept(kFaults);
  if (raised == 0) return;
  std::feclearexcept(kFaults);
  // One fault usually comes alone; when several are pending the invalid
  // operation is the cause and the others its consequences.
  if (raised & FE_INVALID) ThrowInvalidOperation();
  if (raised & FE_DIVBYZERO) throw ArithmeticError("Floating point division by zero");
  ThrowOverflow();
}

void ThrowInvalidOperation() { throw ArithmeticError("Invalid floating point operation"); }

void ThrowOverflow() { throw ArithmeticError("Floating point overflow"); }

}  // namespace vaporin
