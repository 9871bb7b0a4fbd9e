#include "engine/solved_state.h"

#include <cmath>

#include "engine/arithmetic_error.h"
#include "engine/detail/judge_solve.h"
#include "engine/detail/wet_bulb_at_trial.h"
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

// The member of `s` that holds quantity `q`.
double& Member(MoistAirState& s, int q) {
  switch (q) {
    case kDB: return s.DB;
    case kRH: return s.RH;
    case kX: return s.X;
    case kH: return s.H;
    case kWB: return s.WB;
    default: return s.V;
  }
}

// The entry solved by `solve` and judged. `noted`, where given, is what
// `solve` noted of the wet bulb at its trials (a seam of the caller's notes
// none), for the verdict on the state it left.
SolvedState SolveAndJudge(const MoistAirState& initialized, std::int32_t code, double first,
                          double second, RefusalNotice* notice, const SolveControl& control,
                          const PairSolver& solve, const detail::WetBulbAtTrial* noted) {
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
      // A dew point no air at this pressure has: above TempMax (up to the
      // boiling point its humidity lies past HumidityMax, beyond it the
      // saturation pressure reaches the total pressure and the humidity has
      // no value), or at or below absolute zero.
      if (!(second > -s.KelvinOffset && second <= s.TempMax)) {
        solved.outcome = SolveOutcome::kIgnored;
        solved.verdict.reasons = kDewPointOutOfRange;
        return solved;
      }
      // The dew point fixes X: X comes second after DB and RH, first before
      // H, WB and V.
      const double X = HumidityOfDewPoint(s, second);
      solved.pairCode = HumidityPairWith(partner);
      solved.firstValue = partner == kDB || partner == kRH ? first : X;
      solved.secondValue = partner == kDB || partner == kRH ? X : first;
    }
    solved.outcome =
        solve(s, solved.pairCode, solved.firstValue, solved.secondValue, notice, control);
    const auto judge = [&] {
      solved.verdict = detail::JudgeSolve(s, solved.pairCode, solved.firstValue,
                                          solved.secondValue, solved.outcome);
    };
    if (noted != nullptr)
      solved.verdict = detail::JudgeSolve(s, solved.pairCode, solved.firstValue,
                                          solved.secondValue, solved.outcome, *noted);
    else
      judge();
    // A computed DB past an end of the range only by what the verdict allows
    // it (the rounding of X with H's relation, a humidity step's worth for WB
    // with V): the state is the one at that end with the same X, the entered
    // values kept as entered, so that what is shown can be entered again.
    const PairTraits* pair = TraitsOf(solved.pairCode);
    if (pair != nullptr && solved.Solved() && !solved.verdict.DryBulbOutOfRange() &&
        !std::isnan(s.DB) && !(s.DB >= s.TempMin && s.DB <= s.TempMax)) {
      solve(s, kPairDbX, s.DB < s.TempMin ? s.TempMin : s.TempMax, s.X, notice, control);
      Member(s, pair->first) = solved.firstValue;
      Member(s, pair->second) = solved.secondValue;
      judge();
    }
  } catch (const ArithmeticError&) {
    if (!detail::EntryOutsideRange(s, solved.pairCode, solved.firstValue)) throw;
    solved.outcome = SolveOutcome::kIgnored;
    solved.verdict.reasons = kEntryOutOfRange;
    return solved;
  }
  if (partner >= 0) {
    EntryCheck& humidity = solved.verdict.entries[partner == kDB || partner == kRH ? 1 : 0];
    humidity.dewPoint = second;
  }
  return solved;
}

}  // namespace

SolvedState SolveEntry(const MoistAirState& initialized, std::int32_t code, double first,
                       double second, RefusalNotice* notice, const SolveControl& control) {
  detail::WetBulbAtTrial noted;
  return SolveAndJudge(initialized, code, first, second, notice, control,
                       [&noted](MoistAirState& record, std::int32_t pair, double a, double b,
                                RefusalNotice* n, const SolveControl& c) {
                         return detail::SolveStateNotingWetBulb(record, pair, a, b, n, c, noted);
                       },
                       &noted);
}

SolvedState SolveEntry(const MoistAirState& initialized, std::int32_t code, double first,
                       double second, RefusalNotice* notice, const SolveControl& control,
                       const PairSolver& solve) {
  return SolveAndJudge(initialized, code, first, second, notice, control, solve, nullptr);
}

}  // namespace vaporin
