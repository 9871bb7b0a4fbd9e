#include "engine/solved_state.h"

#include <cmath>

#include "engine/arithmetic_error.h"
#include "engine/detail/judge_solve.h"
#include "engine/dew_point.h"
#include "engine/pair_code.h"
#include "engine/quantity_table.h"

namespace vaporin {
namespace {

// The quantity a dew point's entry code enters it with, or -1 for a code
// that is no dew point's.
int DewPointPartner(std::int32_t code) {
  if (code < kDewPointEntry || code % 10 != kDewPointEntry) return -1;
  const int other = code / 10;
  return other < kSolvedQuantities ? other : -1;
}

// The range's end that `db` passes by no more than the rounding of a
// relation, or NaN where it lies inside the range or farther outside.
double BoundPassedByRounding(const MoistAirState& s, double db) {
  if (db < s.TempMin && db >= s.TempMin - detail::kComputedDryBulbRounding) return s.TempMin;
  if (db > s.TempMax && db <= s.TempMax + detail::kComputedDryBulbRounding) return s.TempMax;
  return std::nan("");
}

}  // namespace

SolvedState SolveEntry(const MoistAirState& initialized, std::int32_t code, double first,
                       double second, RefusalNotice* notice, const SolveControl& control) {
  return SolveEntry(initialized, code, first, second, notice, control,
                    [](MoistAirState& record, std::int32_t pair, double a, double b,
                       RefusalNotice* n, const SolveControl& c) {
                      return SolveState(record, pair, a, b, n, c);
                    });
}

SolvedState SolveEntry(const MoistAirState& initialized, std::int32_t code, double first,
                       double second, RefusalNotice* notice, const SolveControl& control,
                       const PairSolver& solve) {
  SolvedState solved;
  solved.record = initialized;
  solved.pairCode = code;
  solved.firstValue = first;
  solved.secondValue = second;
  MoistAirState& s = solved.record;
  const int partner = DewPointPartner(code);
  if (partner == kX) {
    if (notice != nullptr) notice->Refused(Refusal::kDewPointWithHumidity);
    solved.outcome = SolveOutcome::kRefused;
    return solved;
  }
  try {
    if (partner >= 0) {
      // The dew point fixes X: X comes second after DB and RH, first before
      // H, WB and V.
      const double X = HumidityOfDewPoint(s, second);
      solved.pairCode = HumidityPairWith(partner);
      solved.firstValue = partner == kDB || partner == kRH ? first : X;
      solved.secondValue = partner == kDB || partner == kRH ? X : first;
    }
    solved.outcome =
        solve(s, solved.pairCode, solved.firstValue, solved.secondValue, notice, control);
    // X with H gives DB in closed form; where only the rounding of that
    // relation puts it past an end of the range, the state is the one at
    // that end, so that what is shown can be entered again.
    if (solved.outcome == SolveOutcome::kClosedForm && solved.pairCode == kPairXH) {
      const double bound = BoundPassedByRounding(s, s.DB);
      if (!std::isnan(bound)) solve(s, kPairDbX, bound, s.X, notice, control);
    }
  } catch (const ArithmeticError&) {
    if (!detail::EntryOutsideRange(s, solved.pairCode, solved.firstValue)) throw;
    solved.outcome = SolveOutcome::kIgnored;
    solved.verdict.reasons = kEntryOutOfRange;
    return solved;
  }
  solved.verdict = detail::JudgeSolve(s, solved.pairCode, solved.firstValue, solved.secondValue,
                                      solved.outcome);
  if (partner >= 0) {
    EntryCheck& humidity = solved.verdict.entries[partner == kDB || partner == kRH ? 1 : 0];
    humidity.dewPoint = second;
  }
  return solved;
}

}  // namespace vaporin
