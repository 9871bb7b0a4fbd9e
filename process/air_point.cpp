#include "process/air_point.h"

#include "engine/arithmetic_error.h"
#include "engine/pair_code.h"
#include "engine/solved_state.h"
#include "text/error_text.h"
#include "text/verdict_text.h"

namespace vaporin::process {

AirPoint SolvePoint(const MoistAirState& initialized, std::int32_t pairCode, double first,
                    double second, const SolveControl& control, const std::string& what) {
  SolvedState solved;
  try {
    solved = SolveEntry(initialized, pairCode, first, second, nullptr, control);
  } catch (const ArithmeticError& e) {
    throw ProcessError(what + ": " + text::ErrorText(e.what()));
  }
  if (!solved.Solved())
    throw ProcessError(what + ": " + (solved.verdict.EntryOutOfRange()
                                          ? text::RangeText(solved.record)
                                          : std::string(text::RefusalText())));
  const Verdict& verdict = solved.verdict;
  if (verdict.NoSolution()) throw ProcessError(what + ": " + text::NoSolutionText(solved.record));
  if (!verdict.Clean()) {
    // The plain reason first, then the engine's own verdict text.
    // Supersaturated air shows RH above 100 % and often a wet bulb above
    // the dry bulb; anything else is no air at all.
    const char* plain = !verdict.HoldsEntries()      ? " holds no state of its entries: "
                        : verdict.OnlyPastSaturation() ? " is past saturation: "
                                                       : " is not real air: ";
    throw ProcessError(what + plain + text::VerdictWarning(solved.record, verdict, {}));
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
