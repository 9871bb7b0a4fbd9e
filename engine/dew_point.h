// The dew point of moist air, as a result and as an entry.
//
// The dew point is taken over liquid water at every temperature, below 0 degC
// too (supercooled water), since the saturation pressure of this calculator
// is that over water throughout.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "engine/state_solver.h"

namespace vaporin {

// Saturation humidity [kg/kg'] at the dew point `dp` [degC] and the record's
// total pressure: the X that an entered dew point fixes. The saturation
// pressure rounded to double, then the humidity, as the bounds take it.
// Arithmetic faults (dp at or below -273.15 degC, a saturation pressure at
// or above the total pressure) throw ArithmeticError.
double HumidityOfDewPoint(const MoistAirState& s, double dp);

// Dew point [degC] of air with absolute humidity X [kg/kg'] at the record's
// total pressure: the temperature at which the saturation humidity (the
// function above) equals X, which is where the saturation pressure equals
// the vapour pressure P X / (Mw/Ma + X).
//
// Found by bisection over the doubles between -210 degC (saturation pressure
// 0) and TempMax, in at most 64 steps: the result is the double at which the
// computed saturation humidity first reaches X, or a double within 32 steps
// of it where the computed humidity is X exactly (so that a dew point read
// from a state whose X was itself entered as a dew point gives that X
// again); failing both, the nearer of the two doubles around the crossing.
// Accuracy: within one unit in the last place of the root of the computed
// saturation pressure, whose own relative error (about 1e-14) is worth
// under 1e-12 K. Always returns, without a fault: NaN for a NaN X, minus
// infinity for X <= 0 (no vapour, no dew point), TempMax for X at or above
// HumidityMax.
//
// Fast: the bisection's steps far from the crossing, and the neighbours that
// cannot compute to X, are decided from a proven bound on the rounding of the
// saturation exponent instead of being evaluated (dew_point_search.cpp); where
// that proof does not hold it takes the plain search of DewPointOfInFull.
double DewPointOf(const MoistAirState& s, double X);

// DewPointOf the plain way, every step evaluated: the same double for every
// X. The reference that the fast search is held to.
double DewPointOfInFull(const MoistAirState& s, double X);

// The pair code of X with quantity index `other`: 2 (DB), 12 (RH), 23 (H),
// 24 (WB), 25 (V); -1 for X itself and for an index outside the six. An
// entered dew point fixes X, so the engine solves it as that pair
// (SolveEntry, solved_state.h).
std::int32_t HumidityPairWith(int other);

}  // namespace vaporin
