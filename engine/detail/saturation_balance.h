// The psychrometer balance from a saturation pressure already taken, for
// the proofs of the scans that evaluate it many times at one wet-bulb
// temperature. Internal to the engine.
#pragma once

#include "engine/moist_air.h"

namespace vaporin::detail {

// The saturation pressure at w [mmHg] rounded to double, as
// DryBulbFromWetBulb takes it.
double SaturationPressureOfBalance(const MoistAirState& s, double w);

// DryBulbFromWetBulb(s, w, X) with ps = SaturationPressureOfBalance(s, w):
// the same value, the same faults.
Extended BalanceWithSaturationPressure(const MoistAirState& s, double w, double ps, double X);

}  // namespace vaporin::detail
