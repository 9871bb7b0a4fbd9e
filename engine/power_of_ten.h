// 10^y for the saturation-pressure relation, confined to the double range.
// Internal to the engine.
#pragma once

#include <cfloat>
#include <cmath>

#include "float_faults.h"
#include "moist_air.h"

namespace vaporin::detail {

// 10^y in extended precision. A result below the smallest normal double is
// 0 (silently); a result above the largest double is an overflow. exp10l is
// used rather than powl(10, y): it gives the same values about ten times
// faster.
inline Extended PowerOfTen(double y) {
  // 10^-308 < DBL_MIN: certainly zero, no need to evaluate.
  if (y < -308.0) return 0.0L;
  const Extended r = exp10l(y);
  if (r < Extended(DBL_MIN)) return 0.0L;
  if (r > Extended(DBL_MAX)) [[unlikely]] ThrowOverflow();
  return r;
}

}  // namespace vaporin::detail
