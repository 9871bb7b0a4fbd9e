// Taking a rounded result from an approximation of a function instead of the
// library's value, where that gives the same double. Internal to the engine.
#pragma once

#include <cmath>
#include <cstring>

#include "engine/moist_air.h"

namespace vaporin::detail {

// `step` is monotone in its argument and ends rounded to double; the exact
// argument (the library's value) lies within `window` times |q| of the
// approximation `q`. When the step gives the same double at both ends of that
// window, every argument between gives it too, the exact one included: that
// double is stored in `value` and true returned. Otherwise false: the caller
// evaluates the library's value. The step at q itself is what the caller
// waits for; the two ends, off that chain, only confirm it.
template <class Step>
[[gnu::always_inline]] inline bool ConfirmedStep(Extended q, Extended window, Step& step,
                                                 double& value) {
  value = step(q);
  const Extended slack = std::fabs(q) * window;
  const double below = step(q - slack);
  const double above = step(q + slack);
  return std::memcmp(&below, &above, sizeof below) == 0;
}

}  // namespace vaporin::detail
