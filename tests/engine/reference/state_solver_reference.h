// The state solver with the plain linear scan: every trial in grid order.
// The definition of the solver's result, kept as the reference that the fast
// scans are tested against. Slow: up to 464,788,127 trials.
#pragma once

#include <cstdint>

#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "engine/state_solver.h"

namespace vaporin {

// SolveState with every scan run trial by trial on the record itself, on the
// calling thread, unwatched.
SolveOutcome SolveStateReference(MoistAirState& s, std::int32_t pairCode, double firstValue,
                                 double secondValue, RefusalNotice* notice = nullptr);

}  // namespace vaporin
