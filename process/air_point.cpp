#include "process/air_point.h"

#include "engine/arithmetic_error.h"
#include "engine/pair_code.h"
#include "engine/physical_check.h"
#include "engine/state_solver.h"
#include "text/error_text.h"

namespace vaporin::process {

AirPoint SolvePoint(const MoistAirState& initialized, std::int32_t pairCode, double first,
                    double second, const SolveControl& control, const std::string& what) {
  AirPoint point;
  point.state = initialized;
  try {
    point.outcome = SolveState(point.state, pairCode, first, second, nullptr, control);
  } catch (const ArithmeticError& e) {
    throw ProcessError(what + ": " + text::ErrorText(e.what()));
  }
  switch (point.outcome) {
    case SolveOutcome::kIgnored:
    case SolveOutcome::kRefused:
      throw ProcessError(what + ": " + std::string(kRefusalText));
    case SolveOutcome::kAtBound:
      throw ProcessError(what + ": " + std::string(kNoSolutionText));
    case SolveOutcome::kClosedForm:
    case SolveOutcome::kFound:
      break;
  }
  const unsigned reasons = NotPhysicalReasons(point.state, point.outcome);
  if (reasons != 0) {
    // The plain reason first, then the engine's own verdict text.
    // Supersaturated air shows RH above 100 % and often a wet bulb above
    // the dry bulb; anything else is no air at all.
    const bool saturation =
        (reasons & kRelativeHumidityAbove100) != 0 &&
        (reasons & ~(kRelativeHumidityAbove100 | kWetBulbAboveDryBulb)) == 0;
    std::string text = what + (saturation ? " is past saturation: " : " is not real air: ");
    text += std::string(kNotPhysicalHeading) + "：";
    bool first_reason = true;
    for (unsigned bit = 1; bit <= kWetBulbAboveDryBulb; bit <<= 1) {
      if ((reasons & bit) == 0) continue;
      if (!first_reason) text += "、";
      text += NotPhysicalText(static_cast<NotPhysicalReason>(bit));
      first_reason = false;
    }
    throw ProcessError(text);
  }
  return point;
}

double DewPointOf(const MoistAirState& initialized, double X, const SolveControl& control) {
  return SolvePoint(initialized, kPairRhX, 100.0, X, control, "the dew point").state.DB;
}

double ValueOf(const MoistAirState& s, int quantity) {
  switch (quantity) {
    case kDB:
      return s.DB;
    case kRH:
      return s.RH;
    case kX:
      return s.X;
    case kH:
      return s.H;
    case kWB:
      return s.WB;
    case kV:
      return s.V;
  }
  return 0;
}

}  // namespace vaporin::process
