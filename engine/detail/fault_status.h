// The engine's one way of checking a fault: the mask, the fence, the flag read
// tied to a value, the re-check of an evaluation, and the rounding to double
// with and without its overflow check. Internal to the engine; everything
// outside uses float_faults.h.
#pragma once

#include <cfenv>
#include <cmath>
#include <limits>

#include "engine/detail/float_faults.h"

// The relations are defined in x87 extended precision (64-bit significand,
// rounding to nearest): elsewhere they would compile and give other digits.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the engine needs x87 extended precision (x86-64)");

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

// Throws when the step that produced `v` (or one before it since the flags
// were cleared) raised a fault.
template <class T>
inline void CheckStep(T v) {
  if (FaultsAfter(v) != 0) [[unlikely]]
    CheckFloatFaults();
}

// Makes the compiler treat `v` as changed here, so that a computation from it
// cannot be moved before this point (before the flags are cleared).
template <class T>
inline void Fence(T& v) {
  __asm__ volatile("" : "+m"(v));
}

// The re-check: evaluates formula(args...) again from cleared flags and throws
// ArithmeticError when that evaluation faults; otherwise returns its value (a
// non-finite value then came from a non-finite argument). The hot paths read
// no flag: a fault always leaves a non-finite value, and only then do they
// call this, out of line.
template <class Formula, class... Args>
inline auto Recheck(Formula formula, Args... args) {
  ClearFloatFaults();
  (Fence(args), ...);
  auto result = formula(args...);
  CheckStep(result);
  return result;
}

// Rounds an extended value to double where it is stored or passed on. A
// finite value beyond the double range overflows in that rounding (which then
// gives an infinity): an error, as at any other step. An infinity or a NaN
// that is already there passes unchanged.
inline double ToDouble(long double v) {
  const double d = static_cast<double>(v);
  if (std::isinf(d) && std::isfinite(v)) [[unlikely]]
    ThrowOverflow();
  return d;
}

// The same rounding without the check, for a value that cannot overflow or
// whose overflow (an infinity) a later test sends to a re-check; each use says
// which.
inline double ToDoubleUnchecked(long double v) { return static_cast<double>(v); }

}  // namespace vaporin::detail
