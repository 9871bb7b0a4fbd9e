// One entry solved and judged: the record the solve wrote, how the solve
// ended and the verdict on it, as one value. Every surface (the window, the
// chart, the command line, the process steps, the Python module) solves an
// entry here and shows what this says; none judges a record again.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "engine/state_solver.h"
#include "engine/verdict.h"

namespace vaporin {

// The entry code of a dew point entered with quantity i (DB, RH, H, WB or
// V): 10 i + kDewPointEntry, which is none of the fifteen pair codes.
inline constexpr int kDewPointEntry = 6;

struct SolvedState {
  // The record as the solve left it (PairCode, FirstValue and SecondValue as
  // they were given). After a fault of an entry outside the range: the
  // members written before the fault.
  MoistAirState record{};
  SolveOutcome outcome = SolveOutcome::kIgnored;
  Verdict verdict;
  // The pair of the fifteen the entry was solved and judged as, and its two
  // values (H in kcal/kg): a dew point's is the pair of X with the other
  // quantity, X that of the dew point. Otherwise the entered code and values.
  std::int32_t pairCode = 0;
  double firstValue = 0;
  double secondValue = 0;

  // Whether a state was found: false for a refusal, a code outside the
  // fifteen and an entry outside the range whose solve faulted.
  bool Solved() const {
    return outcome == SolveOutcome::kClosedForm || outcome == SolveOutcome::kFound ||
           outcome == SolveOutcome::kAtBound;
  }
};

// A solve of one pair of the fifteen onto `record`, as SolveState's watched
// form does it (the window passes its own seam).
using PairSolver = std::function<SolveOutcome(MoistAirState& record, std::int32_t pairCode,
                                             double firstValue, double secondValue,
                                             RefusalNotice* notice, const SolveControl& control)>;

// Solves the entry `code` (a pair code, or a dew point's entry code with
// `first` the other quantity's value and `second` the dew point; H in
// kcal/kg) on a copy of `initialized`, and judges it. A dew point is solved
// as the pair of X with the other quantity (X = HumidityOfDewPoint), and
// refused with X itself (Refusal::kDewPointWithHumidity through `notice`). A
// DB computed outside the range only by what the verdict allows a computed
// one (the rounding of X with H's relation, a humidity step's worth for WB
// with V) is put on the range's end: the state there with that X, the
// entries kept as entered. A stop through `control` throws SolveCancelled;
// an arithmetic fault throws ArithmeticError, except for an entered DB
// outside the range: that is the verdict's EntryOutOfRange() with nothing
// solved.
SolvedState SolveEntry(const MoistAirState& initialized, std::int32_t code, double first,
                       double second, RefusalNotice* notice, const SolveControl& control);
SolvedState SolveEntry(const MoistAirState& initialized, std::int32_t code, double first,
                       double second, RefusalNotice* notice, const SolveControl& control,
                       const PairSolver& solve);

}  // namespace vaporin
