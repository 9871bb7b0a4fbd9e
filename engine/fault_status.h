// Cheap reads of the floating-point fault flags for the engine's hot paths.
// Internal to the engine; everything outside uses float_faults.h.
#pragma once

#include <cfenv>

#include "float_faults.h"

namespace vaporin::detail {

// The invalid, division-by-zero and overflow bits; on x86 they sit at the same
// positions in the x87 status word and in MXCSR.
inline constexpr unsigned kFaultBits = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// x87 fault bits raised so far. The value operand ties the read to the
// computation of `v`, so that the compiler cannot move the read before it.
inline unsigned X87FaultsAfter(long double v) {
  unsigned short sw;
  __asm__ volatile("fnstsw %0" : "=a"(sw) : "f"(v));
  return sw & kFaultBits;
}
inline unsigned X87FaultsAfter(double v) {
  unsigned short sw;
  __asm__ volatile("fnstsw %0" : "=a"(sw) : "xm"(v));
  return sw & kFaultBits;
}

// Fault bits pending in either unit, with no ordering constraint.
inline unsigned PendingFaults() {
  unsigned short sw;
  unsigned mxcsr;
  __asm__ volatile("fnstsw %0" : "=a"(sw));
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  return (sw | mxcsr) & kFaultBits;
}

// Entry of a public relation: flags a caller left behind must not be taken
// for faults of this call.
inline void DropStaleFaults() {
  if (PendingFaults() != 0) [[unlikely]] ClearFloatFaults();
}

// Throws when the step that produced `v` raised a fault.
template <class T>
inline void CheckStep(T v) {
  if (X87FaultsAfter(v) != 0) [[unlikely]] CheckFloatFaults();
}

}  // namespace vaporin::detail
