// Whether a solved state is real air. The solver uses entered values as they
// are, so a state can come back with RH above 100 %, a negative humidity, no
// volume or a wet bulb warmer than the dry bulb; the window and the command
// line show such a state but say that it is not physically possible.
#pragma once

#include <string_view>

#include "engine/moist_air.h"
#include "engine/solve_control.h"

namespace vaporin {

// Reasons a state is not real air, as bits. Each is counted only beyond what
// the display's rounding explains: a value that shows as 100.00 % is not
// above 100 %.
enum NotPhysicalReason : unsigned {
  kRelativeHumidityAbove100 = 1u << 0,  // RH shows above 100.00 %
  kHumidityBelowZero = 1u << 1,         // X shows below 0.00000 kg/kg'
  kVolumeNotPositive = 1u << 2,         // V shows as 0.0000 m3/kg or less
  kWetBulbAboveDryBulb = 1u << 3,       // WB shows above DB
};

// The reasons that hold for the six results of `s`; 0 for real air. A NaN
// result is no reason (the solver raises an error for those).
unsigned NotPhysicalReasons(const MoistAirState& s);

// The reasons for a state that SolveState gave with `outcome`. A scan stops at
// the first grid trial past the entry, so saturated air (DB equal to WB, say)
// can come back one grid step past saturation, its RH a little above 100 %.
// That is the grid, not the air: RH counts as no reason when one humidity or
// dry-bulb step back is saturated or drier.
unsigned NotPhysicalReasons(const MoistAirState& s, SolveOutcome outcome);

// The user's text for one reason bit, and for a scan that met no trial.
std::string_view NotPhysicalText(NotPhysicalReason reason);
inline constexpr std::string_view kNoSolutionText = "−60～100 ℃ の範囲に解がありません";
inline constexpr std::string_view kNotPhysicalHeading = "物理的にあり得ない状態です";

}  // namespace vaporin
