// Completes a state of moist air from any two of DB, RH, X, H, WB and V.
#pragma once

#include <cstdint>

#include "engine/moist_air.h"
#include "engine/solve_control.h"

namespace vaporin {

// Why a pair is refused.
enum class Refusal {
  kPair,                  // H with WB: not solvable on this chart
  kDewPointWithHumidity,  // a dew point with X: both fix the humidity
};

// Told, at the moment it happens, that a pair cannot be solved; the words for
// the user are text::RefusalText(why) and text::RefusalCaption().
class RefusalNotice {
 public:
  virtual ~RefusalNotice() = default;
  virtual void Refused(Refusal why) = 0;
};

// Writes the six results DB, RH, X, H (kcal/kg), WB and V of `s` from the pair
// code and the two entered values (H in kcal/kg). Codes outside the fifteen
// change nothing. Pair 34 is refused through `notice` (nothing shown when it
// is null). Arithmetic faults throw ArithmeticError.
void SolveState(MoistAirState& s, std::int32_t pairCode, double firstValue, double secondValue,
                RefusalNotice* notice = nullptr);

// The same solve, watched through `control` and telling how it ended. It
// works on a copy of `s` and publishes it at the end: a stopped solve throws
// SolveCancelled and leaves `s` as it was; an arithmetic fault leaves `s` as
// the call above would (the members written before the fault) and throws.
SolveOutcome SolveState(MoistAirState& s, std::int32_t pairCode, double firstValue,
                        double secondValue, RefusalNotice* notice, const SolveControl& control);

}  // namespace vaporin
