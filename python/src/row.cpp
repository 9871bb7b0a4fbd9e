#include "python/src/row.h"

#include "engine/arithmetic_error.h"
#include "engine/enthalpy_units.h"
#include "engine/physical_check.h"
#include "engine/state_solver.h"
#include "text/error_text.h"

namespace vaporin::python {

RowResult SolveRow(const MoistAirState& initialized, int indexA, double valueA, int indexB,
                   double valueB, bool si, const SolveControl& control) {
  if (indexA > indexB) return SolveRow(initialized, indexB, valueB, indexA, valueA, si, control);
  RowResult result;
  MoistAirState s = initialized;
  try {
    if (si && indexA == kH) valueA = KcalFromKilojoules(s, valueA);
    if (si && indexB == kH) valueB = KcalFromKilojoules(s, valueB);
    const SolveOutcome outcome =
        SolveState(s, 10 * indexA + indexB, valueA, valueB, nullptr, control);
    if (outcome == SolveOutcome::kRefused || outcome == SolveOutcome::kIgnored) {
      result.error = std::string(kRefusalText);
      return result;
    }
    const double enthalpy = si ? KilojoulesFromKcal(s, s.H) : s.H;
    result.values = {s.DB, s.RH, s.X, enthalpy, s.WB, s.V};
    if (outcome == SolveOutcome::kAtBound) {
      result.status = RowStatus::kNoSolution;
    } else {
      result.status =
          NotPhysicalReasons(s, outcome) != 0 ? RowStatus::kNotPhysical : RowStatus::kOk;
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

}  // namespace vaporin::python
