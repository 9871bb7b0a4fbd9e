// Wet-bulb temperature by false position on the psychrometer balance.
#pragma once

#include "engine/moist_air.h"

namespace vaporin {

// Wet-bulb temperature [degC] of air at dry-bulb t [degC] and absolute
// humidity X [kg/kg']. Always returns, also for states beyond saturation.
double WetBulbOf(const MoistAirState& s, double t, double X);

}  // namespace vaporin
