// Floating-point faults as errors: invalid operation, division by zero and
// overflow throw ArithmeticError; underflow and inexact results are ignored.
// The engine reads the sticky flags of the x87 and SSE units (no signal is
// ever trapped); on its hot paths it reads them only once a non-finite value
// shows that a step may have faulted, and then evaluates again from cleared
// flags, so flags left by other code never count.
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
