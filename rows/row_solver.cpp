#include "rows/row_solver.h"

#include "engine/arithmetic_error.h"
#include "engine/enthalpy_units.h"
#include "engine/pair_code.h"
#include "engine/solved_state.h"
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

RowResult SolveRow(const MoistAirState& initialized, EnteredPair pair, text::UnitSystem units,
                   const SolveControl& control, ExtraSet extras) {
  const bool si = units == text::UnitSystem::kSI;
  RowResult result;
  const text::Language language = text::MessageLanguage();
  try {
    // A dew point entered with quantity i has the code 10 i + 6 (no pair of
    // the fifteen); a code that is neither is refused below and needs no unit.
    const bool dewPoint = pair.code % 10 == kDewPointEntry;
    const PairTraits* traits = TraitsOf(pair.code);
    if (traits || dewPoint) {
      const int first = traits ? traits->first : pair.code / 10;
      const int second = traits ? traits->second : kDewPointEntry;
      pair.first = EngineValue(initialized, first, pair.first, pair.firstUnit, si);
      pair.second = EngineValue(initialized, second, pair.second, pair.secondUnit, si);
    }
    const SolvedState solved =
        SolveEntry(initialized, pair.code, pair.first, pair.second, nullptr, control);
    // Read where the solve left it: a record is a few hundred bytes, copied
    // for every row of a million otherwise.
    const MoistAirState& s = solved.record;
    const Verdict& verdict = solved.verdict;
    if (verdict.EntryOutOfRange()) {
      result.error = text::RangeText(s, verdict, language, units);
      result.errorKind = RowError::kOutOfRange;
      return result;
    }
    if (!solved.Solved()) {
      result.error = std::string(dewPoint ? DewPointWithHumidityText() : RefusalText());
      result.errorKind = RowError::kRefused;
      return result;
    }
    if (verdict.DryBulbOutOfRange()) {
      result.error = text::OutOfRangeText(s, language, units);
      result.errorKind = RowError::kOutOfRange;
      return result;
    }
    const double enthalpy = si ? KilojoulesFromKcal(s, s.H) : s.H;
    result.values = {s.DB, s.RH, s.X, enthalpy, s.WB, s.V};
    result.reasons = verdict.reasons;
    if (!extras.Empty()) result.extras = ExtraValuesOf(s, extras);
    if (verdict.NoSolution()) {
      result.status = RowStatus::kNoSolution;
    } else if (!verdict.HoldsEntries()) {
      result.status = RowStatus::kNotHeld;
    } else {
      result.status = verdict.Clean() ? RowStatus::kOk : RowStatus::kNotPhysical;
    }
    if (!verdict.Clean()) result.warning = text::VerdictWarning(s, verdict, {si, ".", language, units});
  } catch (const ArithmeticError& e) {
    result.status = RowStatus::kError;
    result.error = std::string(text::Tr(text::ErrorText(e.what())));
    result.errorKind = RowError::kFault;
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
