// Floating-point faults as errors: the engine reads the sticky flags of the
// x87 and SSE units after the steps that can fault and throws ArithmeticError
// for invalid operation, division by zero and overflow. Underflow and inexact
// results are ignored. No signal is ever trapped.
#pragma once

namespace vaporin {

// Clears the sticky fault flags (invalid, division by zero, overflow).
void ClearFloatFaults() noexcept;

// Throws ArithmeticError (and clears the flags) when invalid operation,
// division by zero or overflow has been raised since the last clear.
void CheckFloatFaults();

// Throw the corresponding ArithmeticError directly, for faults the engine
// detects itself (a not-a-number compared, a power beyond the double range).
[[noreturn]] void ThrowInvalidOperation();
[[noreturn]] void ThrowOverflow();

}  // namespace vaporin
