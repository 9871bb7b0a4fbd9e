#include "process/air_point.h"

#include "engine/arithmetic_error.h"
#include "engine/pair_code.h"
#include "engine/verdict.h"
#include "engine/state_solver.h"
#include "text/error_text.h"
#include "text/message_catalog.h"
#include "text/verdict_text.h"

namespace vaporin::process {

AirPoint SolvePoint(const MoistAirState& initialized, std::int32_t pairCode, double first,
                    double second, const SolveControl& control, std::string_view what,
                    text::UnitSystem units) {
  const text::Language language = text::MessageLanguage();
  AirPoint point;
  point.state = initialized;
  try {
    point.outcome = SolveState(point.state, pairCode, first, second, nullptr, control);
  } catch (const ArithmeticError& e) {
    // An entered DB no state has is the fault's only reason worth saying.
    if (EntryOutsideRange(point.state, pairCode, first))
      throw ProcessError(std::string(what) + ": " + text::RangeText(point.state, language, units));
    throw ProcessError(std::string(what) + ": " + std::string(text::Tr(text::ErrorText(e.what()))));
  }
  if (point.outcome == SolveOutcome::kIgnored || point.outcome == SolveOutcome::kRefused)
    throw ProcessError(std::string(what) + ": " + std::string(text::RefusalText(Refusal::kPair, language)));
  // The other reasons of such a result (negative X, a volume at or below 0)
  // follow from that DB alone.
  if (EntryOutsideRange(point.state, pairCode, first))
    throw ProcessError(std::string(what) + ": " + text::RangeText(point.state, language, units));
  const Verdict verdict = JudgeSolve(point.state, pairCode, first, second, point.outcome);
  if ((verdict.reasons & kNoSolution) != 0)
    throw ProcessError(std::string(what) + ": " + text::NoSolutionText(point.state, language, units));
  if (!verdict.Clean()) {
    // The plain reason first, then the engine's own verdict text.
    // Supersaturated air shows RH above 100 % and often a wet bulb above
    // the dry bulb; anything else is no air at all.
    const unsigned reasons = verdict.reasons;
    const bool saturation =
        (reasons & kRelativeHumidityAbove100) != 0 &&
        (reasons & kNotRealAir & ~(kRelativeHumidityAbove100 | kWetBulbAboveDryBulb)) == 0;
    const std::string_view plain =
        !verdict.HoldsEntries() ? text::Tr("{1} holds no state of its entries: {2}")
        : saturation            ? text::Tr("{1} is past saturation: {2}")
                                : text::Tr("{1} is not real air: {2}");
    throw ProcessError(text::Fill(
        plain, {what, text::VerdictWarning(point.state, verdict, {false, ".", language, units})}));
  }
  return point;
}

double DewPointOf(const MoistAirState& initialized, double X, const SolveControl& control) {
  return SolvePoint(initialized, kPairRhX, 100.0, X, control, text::Tr("the dew point")).state.DB;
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
