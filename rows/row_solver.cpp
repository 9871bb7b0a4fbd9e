#include "rows/row_solver.h"

#include "engine/arithmetic_error.h"
#include "engine/dew_point.h"
#include "engine/enthalpy_units.h"
#include "engine/pair_code.h"
#include "engine/state_solver.h"
#include "engine/verdict.h"
#include "rows/extra_quantities.h"
#include "text/error_text.h"
#include "text/verdict_text.h"

namespace vaporin::rows {

RowResult SolveRow(const MoistAirState& initialized, EnteredPair pair, bool si,
                   const SolveControl& control, bool extras) {
  RowResult result;
  MoistAirState s = initialized;
  try {
    // A dew point entered with quantity i has the code 10 i + 6 (no pair of
    // the fifteen): only the other entry, first, can be H.
    const bool dewPoint = pair.code % 10 == kDewPointEntry;
    const PairTraits* traits = TraitsOf(pair.code);
    const bool firstIsH = traits ? traits->first == kH : dewPoint && pair.code / 10 == kH;
    if (si && firstIsH) pair.first = KcalFromKilojoules(s, pair.first);
    if (si && traits && traits->second == kH) pair.second = KcalFromKilojoules(s, pair.second);
    const SolveOutcome outcome =
        dewPoint ? SolveStateWithDewPoint(s, pair.code / 10, pair.first, pair.second, nullptr,
                                          control)
                 : SolveState(s, pair.code, pair.first, pair.second, nullptr, control);
    if (outcome == SolveOutcome::kRefused || outcome == SolveOutcome::kIgnored) {
      result.error = std::string(
          text::RefusalText(dewPoint ? Refusal::kDewPointWithHumidity : Refusal::kPair));
      return result;
    }
    if (EntryOutsideRange(s, pair.code, pair.first)) {
      result.error = text::RangeText(s);
      return result;
    }
    const Verdict verdict = JudgeSolve(s, pair.code, pair.first, pair.second, outcome);
    if (verdict.reasons & kDryBulbOutOfRange) {
      result.error = text::OutOfRangeText(s);
      return result;
    }
    const double enthalpy = si ? KilojoulesFromKcal(s, s.H) : s.H;
    result.values = {s.DB, s.RH, s.X, enthalpy, s.WB, s.V};
    result.reasons = verdict.reasons;
    if (extras) result.extras = ExtraValuesOf(s);
    if (verdict.reasons & kNoSolution) {
      result.status = RowStatus::kNoSolution;
    } else if (!verdict.HoldsEntries()) {
      result.status = RowStatus::kNotHeld;
    } else {
      result.status = verdict.Clean() ? RowStatus::kOk : RowStatus::kNotPhysical;
    }
    if (!verdict.Clean()) result.warning = text::VerdictWarning(s, verdict, {si, "."});
  } catch (const ArithmeticError& e) {
    result.status = RowStatus::kError;
    // A fault for an entry no state has is said as that.
    result.error =
        EntryOutsideRange(s, pair.code, pair.first) ? text::RangeText(s) : text::ErrorText(e.what());
  }
  return result;
}

std::string_view StatusOf(const RowResult& result) {
  switch (result.status) {
    case RowStatus::kOk:
      return "ok";
    case RowStatus::kNoSolution:
      return "no-solution";
    case RowStatus::kNotHeld:
      return "not-held";
    case RowStatus::kNotPhysical:
      return "not-physical";
    case RowStatus::kError:
      break;
  }
  return result.error;
}

std::string WarningOf(const RowResult& result) {
  return result.status == RowStatus::kError ? std::string() : result.warning;
}

}  // namespace vaporin::rows
