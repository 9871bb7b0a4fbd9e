// Whether a record holds the constants and bounds the calculator starts with.
// The proofs of the fast scans are made for those values; a record with
// others is scanned plainly. Internal to the engine.
#pragma once

#include "engine/moist_air.h"

namespace vaporin::detail {

// Every member but the six results and the three inputs, bit for bit.
bool HasCalculatorConstants(const MoistAirState& s);

}  // namespace vaporin::detail
