// Whether a solved state is real air. The solver uses entered values as they
// are, so a state can come back with RH above 100 %, a negative humidity, no
// volume or a wet bulb warmer than the dry bulb; the window and the command
// line show such a state but say that it is not physically possible.
#pragma once

#include "engine/moist_air.h"

namespace vaporin {

// Reasons a state is not real air, as bits. Each is counted only beyond what
// the shown text's rounding explains (ShownUnits, quantity_table.h): a value
// that shows as 100.00 % is not above 100 %.
enum NotPhysicalReason : unsigned {
  kRelativeHumidityAbove100 = 1u << 0,   // RH shows above 100.00 %
  kHumidityBelowZero = 1u << 1,          // X shows below 0.00000 kg/kg'
  kVolumeNotPositive = 1u << 2,          // V shows as 0.0000 m3/kg or less
  kWetBulbAboveDryBulb = 1u << 3,        // WB shows a full unit above DB
  kRelativeHumidityBelowZero = 1u << 4,  // RH shows below 0.00 %
};
// Every NotPhysicalReason, in the order their texts are given.
inline constexpr NotPhysicalReason kNotPhysicalReasons[] = {
    kRelativeHumidityAbove100, kRelativeHumidityBelowZero, kHumidityBelowZero,
    kVolumeNotPositive,        kWetBulbAboveDryBulb,
};

// The reasons that hold for the six results of `s`; 0 for real air. A NaN
// result is no reason (the solver raises an error for those). The verdict on
// a solve (verdict.h) adds what only the solve can tell.
unsigned NotPhysicalReasons(const MoistAirState& s);

}  // namespace vaporin
