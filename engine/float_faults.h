// Floating-point faults as errors: the engine reads the sticky flags of the
// x87 and SSE units after the steps that can fault and throws ArithmeticError
// for invalid operation, division by zero and overflow. Underflow is ignored.
#pragma once

namespace vaporin {

// Clears the sticky fault flags.
void ClearFloatFaults() noexcept;

// Throws ArithmeticError (and clears the flags) when invalid operation,
// division by zero or overflow has been raised since the last clear.
void CheckFloatFaults();

}  // namespace vaporin
