// Flag reads tied to a computed value, for the engine's checked evaluations.
// Internal to the engine; everything outside uses float_faults.h.
#pragma once

#include <cfenv>
#include <cmath>

#include "float_faults.h"

namespace vaporin::detail {

// The invalid, division-by-zero and overflow bits; on x86 they sit at the same
// positions in the x87 status word and in MXCSR.
inline constexpr unsigned kFaultBits = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Fault bits raised so far in either unit (the library's logarithm, for one,
// reports its invalid operation in MXCSR). The value operand ties the read to
// the computation of `v`, so that the compiler cannot move the read before it.
inline unsigned FaultsAfter(long double v) {
  unsigned short sw;
  unsigned mxcsr;
  __asm__ volatile("fnstsw %0\n\tstmxcsr %1" : "=a"(sw), "=m"(mxcsr) : "f"(v));
  return (sw | mxcsr) & kFaultBits;
}
inline unsigned FaultsAfter(double v) {
  unsigned short sw;
  unsigned mxcsr;
  __asm__ volatile("fnstsw %0\n\tstmxcsr %1" : "=a"(sw), "=m"(mxcsr) : "xm"(v));
  return (sw | mxcsr) & kFaultBits;
}

// Throws when the step that produced `v` (or one before it) raised a fault.
template <class T>
inline void CheckStep(T v) {
  if (FaultsAfter(v) != 0) [[unlikely]] CheckFloatFaults();
}

// Rounds an extended value to double where it is stored or passed on. A
// finite value beyond the double range overflows in that rounding (which then
// gives an infinity): an error, as at any other step. An infinity or a NaN
// that is already there passes unchanged.
inline double ToDouble(long double v) {
  const double d = static_cast<double>(v);
  if (std::isinf(d) && std::isfinite(v)) [[unlikely]] ThrowOverflow();
  return d;
}

}  // namespace vaporin::detail
