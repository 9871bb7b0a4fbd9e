#include "rows/row_solver.h"

#include "engine/arithmetic_error.h"
#include "engine/enthalpy_units.h"
#include "engine/pair_code.h"
#include "engine/physical_check.h"
#include "engine/state_solver.h"
#include "rows/column_units.h"
#include "text/error_text.h"

namespace vaporin::rows {

RowResult SolveRow(const MoistAirState& initialized, EnteredPair pair, bool si,
                   const SolveControl& control) {
  RowResult result;
  MoistAirState s = initialized;
  try {
    // A pair of none of the fifteen is refused below; its values need no unit.
    if (const PairTraits* traits = TraitsOf(pair.code)) {
      pair.first = EngineValue(s, traits->first, pair.first, pair.firstUnit, si);
      pair.second = EngineValue(s, traits->second, pair.second, pair.secondUnit, si);
    }
    const SolveOutcome outcome =
        SolveState(s, pair.code, pair.first, pair.second, nullptr, control);
    if (outcome == SolveOutcome::kRefused || outcome == SolveOutcome::kIgnored) {
      result.error = std::string(kRefusalText);
      return result;
    }
    const double enthalpy = si ? KilojoulesFromKcal(s, s.H) : s.H;
    result.values = {s.DB, s.RH, s.X, enthalpy, s.WB, s.V};
    result.reasons = NotPhysicalReasons(s, outcome);
    if (outcome == SolveOutcome::kAtBound) {
      result.status = RowStatus::kNoSolution;
    } else {
      result.status = result.reasons != 0 ? RowStatus::kNotPhysical : RowStatus::kOk;
    }
  } catch (const ArithmeticError& e) {
    result.status = RowStatus::kError;
    result.error = text::ErrorText(e.what());
  }
  return result;
}

std::string_view StatusOf(const RowResult& result) {
  switch (result.status) {
    case RowStatus::kOk:
      return "ok";
    case RowStatus::kNoSolution:
      return "no-solution";
    case RowStatus::kNotPhysical:
      return "not-physical";
    case RowStatus::kError:
      break;
  }
  return result.error;
}

std::string WarningOf(const RowResult& result) {
  std::string text;
  if (result.status == RowStatus::kNoSolution) text = kNoSolutionText;
  if (result.reasons == 0 || result.status == RowStatus::kError) return text;
  if (!text.empty()) text += "。";
  text += kNotPhysicalHeading;
  text += "：";
  bool first = true;
  for (unsigned bit = 1; bit <= kWetBulbAboveDryBulb; bit <<= 1) {
    if ((result.reasons & bit) == 0) continue;
    if (!first) text += "、";
    text += NotPhysicalText(static_cast<NotPhysicalReason>(bit));
    first = false;
  }
  return text;
}

}  // namespace vaporin::rows
