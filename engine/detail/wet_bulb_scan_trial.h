// The wet-bulb temperature at the trials of the scans that compare it with an
// entered WB. Internal to the engine.
#pragma once

#include "engine/detail/fault_status.h"
#include "engine/moist_air.h"

namespace vaporin {

// What a wet-bulb result is for: a value to show or to compare, or a trial of
// the dry-bulb scan for X with WB.
enum class WetBulbUse { kValue, kDewPointScanTrial };

// WetBulbOf(s, t, X) at a trial of the dry-bulb scan for X with WB. The same
// result wherever the iteration ends by its residual test below TempMax, and
// for air at or below saturation. For a trial beyond saturation (t below the
// dew point of X) where the iteration gives up, extrapolates to absolute zero
// or meets its test at or above TempMax, the result is an iterate below the
// dew point of X, or t: below the wet-bulb temperature of every state of that
// X at or below saturation, so that the scan goes on to the state it seeks.
double WetBulbOfDewPointScanTrial(const MoistAirState& s, double t, double X);

// WetBulbOf(s, t, X) at a trial of the humidity scan for WB with V, t being
// the dry-bulb temperature of that volume. Above TempMax the saturation
// humidity is negative and the iteration there ends with an error (its
// iterates extrapolated below absolute zero) or at a root of no state; no
// state of the range has such a t, so the trial gives the lower bracket end,
// TempMin - (TempMax - TempMin), which the scan passes.
double WetBulbOfVolumeScanTrial(const MoistAirState& s, double t, double X);

namespace detail {

// TempMin - (TempMax - TempMin), -220 degC, where the saturation pressure is
// 0: the lower end of the wet-bulb solver's initial bracket. Unchecked: the
// bounds are temperatures (-60 and 100 degC), whose difference cannot
// overflow.
inline double LowerBracketEnd(const MoistAirState& s) {
  return ToDoubleUnchecked(Extended(s.TempMin) - (Extended(s.TempMax) - s.TempMin));
}

// The wet-bulb solver's residual tolerance on the dry-bulb balance [degC]:
// the record's factor times 0.05 degC. Unchecked: that product cannot
// overflow.
inline double WetBulbResidualTolerance(const MoistAirState& s) {
  return ToDoubleUnchecked(s.WetBulbTolerance * 0.05L);
}

}  // namespace detail

}  // namespace vaporin
