// The rule behind the verdict (verdict.h), for the engine's one solve of an
// entry (solved_state.h) and the engine's own tests. Everything above the
// engine takes the verdict with the solved state instead.
#pragma once

#include <cstdint>

#include "engine/detail/wet_bulb_at_trial.h"
#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "engine/verdict.h"

namespace vaporin::detail {

// The verdict on `s` as SolveState left it for `pairCode` (one of the
// fifteen) and the two entered values (H in kcal/kg), which ended with
// `outcome`. An entry is held when the quantity computed again from the
// result's DB and X (with the engine's relations and WetBulbOf) equals it
// within what the method allows: for a closed form the rounding of the shown
// text; for a scan also twice the smaller change to a neighbouring trial (what
// one grid step of 0.005 degC of DB or 0.000005 kg/kg' of X is worth there,
// with room for the curvature between them), but no step's worth on a side
// where the grid has no trial; an entered WB also the wet-bulb solver's
// residual tolerance, which the step's worth does not add to. RH just above
// 100 % counts as no reason only where the scan's own step put it there: RH
// was not entered and one step back along the scan is saturated or drier. An
// entered DB outside the range sets kEntryOutOfRange. A refused pair gets an
// empty verdict; a code outside the fifteen only the check for real air.
// Never throws an ArithmeticError: a check that faults counts as not held.
Verdict JudgeSolve(const MoistAirState& s, std::int32_t pairCode, double firstValue,
                   double secondValue, SolveOutcome outcome);

// The same verdict, taking an entered WB's check from the wet bulb that the
// solve noted (SolveStateNotingWetBulb) where it noted one at exactly the
// checked state's DB and X, instead of solving it there again.
Verdict JudgeSolve(const MoistAirState& s, std::int32_t pairCode, double firstValue,
                   double secondValue, SolveOutcome outcome, const WetBulbAtTrial& noted);

// The same verdict with both neighbours of every entry computed, also where
// the entry is held within the allowance that needs none: the plain rule,
// which the engine's tests hold JudgeSolve to.
Verdict JudgeSolveInFull(const MoistAirState& s, std::int32_t pairCode, double firstValue,
                         double secondValue, SolveOutcome outcome);

// Whether the DB entered as `firstValue` of `pairCode` lies outside
// TempMin...TempMax (a NaN included): no state of the calculator has it, and
// where its solve faults this is why. False for a pair without DB.
bool EntryOutsideRange(const MoistAirState& s, std::int32_t pairCode, double firstValue);

}  // namespace vaporin::detail
