#include "rows/row_solver.h"

#include "engine/arithmetic_error.h"
#include "engine/dew_point.h"
#include "engine/enthalpy_units.h"
#include "engine/pair_code.h"
#include "engine/state_solver.h"
#include "engine/verdict.h"
#include "rows/column_units.h"
#include "rows/extra_quantities.h"
#include "text/error_text.h"
#include "text/message_catalog.h"
#include "text/verdict_text.h"

namespace vaporin::rows {

std::string_view DewPointWithHumidityText() {
  return text::RefusalText(Refusal::kDewPointWithHumidity, text::MessageLanguage());
}

std::string_view RefusalText() { return text::RefusalText(Refusal::kPair, text::MessageLanguage()); }

RowResult SolveRow(const MoistAirState& initialized, EnteredPair pair, bool si,
                   const SolveControl& control, ExtraSet extras) {
  RowResult result;
  MoistAirState s = initialized;
  const text::Language language = text::MessageLanguage();
  try {
    // A dew point entered with quantity i has the code 10 i + 6 (no pair of
    // the fifteen); a code that is neither is refused below and needs no unit.
    const bool dewPoint = pair.code % 10 == kDewPointEntry;
    const PairTraits* traits = TraitsOf(pair.code);
    if (traits || dewPoint) {
      const int first = traits ? traits->first : pair.code / 10;
      const int second = traits ? traits->second : kDewPointEntry;
      pair.first = EngineValue(s, first, pair.first, pair.firstUnit, si);
      pair.second = EngineValue(s, second, pair.second, pair.secondUnit, si);
    }
    const SolveOutcome outcome =
        dewPoint ? SolveStateWithDewPoint(s, pair.code / 10, pair.first, pair.second, nullptr,
                                          control)
                 : SolveState(s, pair.code, pair.first, pair.second, nullptr, control);
    if (outcome == SolveOutcome::kRefused || outcome == SolveOutcome::kIgnored) {
      result.error = std::string(dewPoint ? DewPointWithHumidityText() : RefusalText());
      result.errorKind = RowError::kRefused;
      return result;
    }
    if (EntryOutsideRange(s, pair.code, pair.first)) {
      result.error = text::RangeText(s, language);
      result.errorKind = RowError::kOutOfRange;
      return result;
    }
    const Verdict verdict = JudgeSolve(s, pair.code, pair.first, pair.second, outcome);
    if (verdict.reasons & kDryBulbOutOfRange) {
      result.error = text::OutOfRangeText(s, language);
      result.errorKind = RowError::kOutOfRange;
      return result;
    }
    const double enthalpy = si ? KilojoulesFromKcal(s, s.H) : s.H;
    result.values = {s.DB, s.RH, s.X, enthalpy, s.WB, s.V};
    result.reasons = verdict.reasons;
    if (!extras.Empty()) result.extras = ExtraValuesOf(s, extras);
    if (verdict.reasons & kNoSolution) {
      result.status = RowStatus::kNoSolution;
    } else if (!verdict.HoldsEntries()) {
      result.status = RowStatus::kNotHeld;
    } else {
      result.status = verdict.Clean() ? RowStatus::kOk : RowStatus::kNotPhysical;
    }
    if (!verdict.Clean()) result.warning = text::VerdictWarning(s, verdict, {si, ".", language});
  } catch (const ArithmeticError& e) {
    result.status = RowStatus::kError;
    // A fault for an entry no state has is said as that.
    const bool outside = EntryOutsideRange(s, pair.code, pair.first);
    result.error = outside ? text::RangeText(s, language)
                           : std::string(text::Tr(text::ErrorText(e.what())));
    result.errorKind = outside ? RowError::kOutOfRange : RowError::kFault;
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
