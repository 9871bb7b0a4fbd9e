#include "process/air_point.h"

#include "engine/arithmetic_error.h"
#include "engine/pair_code.h"
#include "engine/solved_state.h"
#include "text/error_text.h"
#include "text/message_catalog.h"
#include "text/verdict_text.h"

namespace vaporin::process {

AirPoint SolvePoint(const MoistAirState& initialized, std::int32_t pairCode, double first,
                    double second, const SolveControl& control, std::string_view what,
                    MessageNumbers numbers) {
  const text::Language language = text::MessageLanguage();
  const text::UnitSystem units = numbers.units;
  SolvedState solved;
  try {
    solved = SolveEntry(initialized, pairCode, first, second, nullptr, control);
  } catch (const ArithmeticError& e) {
    throw ProcessError(std::string(what) + ": " + std::string(text::Tr(text::ErrorText(e.what()))));
  }
  const Verdict& verdict = solved.verdict;
  // An entered DB no state has is the only reason worth saying: the others
  // of such a result (negative X, a volume at or below 0) follow from it,
  // and a fault of its solve has no other.
  if (verdict.EntryOutOfRange())
    throw ProcessError(std::string(what) + ": " + text::RangeText(solved.record, verdict, language, units));
  if (!solved.Solved())
    throw ProcessError(std::string(what) + ": " + std::string(text::RefusalText(Refusal::kPair, language)));
  if (verdict.NoSolution())
    throw ProcessError(std::string(what) + ": " + text::NoSolutionText(solved.record, language, units));
  if (!verdict.Clean()) {
    // The plain reason first, then the engine's own verdict text.
    // Supersaturated air shows RH above 100 % and often a wet bulb above
    // the dry bulb; anything else is no air at all.
    const std::string_view plain =
        !verdict.HoldsEntries()       ? text::Tr("{1} holds no state of its entries: {2}")
        : verdict.OnlyPastSaturation() ? text::Tr("{1} is past saturation: {2}")
                                       : text::Tr("{1} is not real air: {2}");
    throw ProcessError(text::Fill(
        plain, {what, text::VerdictWarning(solved.record, verdict, {false, numbers.separator, language, units})}));
  }
  AirPoint point;
  point.state = solved.record;
  point.outcome = solved.outcome;
  return point;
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
