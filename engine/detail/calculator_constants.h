// Whether a record holds the constants and bounds the calculator starts with,
// at 760 mmHg or at any other supported total pressure (with the bounds
// InitializeMoistAir gives for it). The proofs of the fast scans are made for
// those values; a record with others is scanned plainly. Internal to the
// engine.
#pragma once

#include "engine/moist_air.h"

namespace vaporin::detail {

// Every member but the six results and the three inputs, bit for bit, as
// InitializeMoistAir(s, s.Pressure) fills them.
bool HasCalculatorConstants(const MoistAirState& s);

}  // namespace vaporin::detail
