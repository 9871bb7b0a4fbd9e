// One state of moist air on an air-handling line: a record solved by the
// engine from one of its pairs, and the engine's verdict on it. Every state a
// process shows is made here, so it carries the calculator's own digits.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "process/message_numbers.h"
#include "text/unit_systems.h"

namespace vaporin::process {

// A step that cannot be done, or a state that is no real air: the message
// says which and why, in plain words. Never a state in its place.
class ProcessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AirPoint {
  MoistAirState state{};  // solved: DB, RH, X, H (kcal/kg), WB, V
  SolveOutcome outcome = SolveOutcome::kIgnored;
};

// Solves `pairCode` (engine/pair_code.h, H in kcal/kg) on a copy of `initialized`
// (a record InitializeMoistAir filled, at the total pressure in force) and
// passes the result through the engine's verdict. Throws ProcessError for a
// refused pair, a scan without a solution, an arithmetic fault or a state that
// is not real air; `what` names the state in the message ("the mixed air",
// in the run's language), its numbers as `numbers` writes them.
// A stop through `control` throws SolveCancelled.
AirPoint SolvePoint(const MoistAirState& initialized, std::int32_t pairCode, double first,
                    double second, const SolveControl& control, std::string_view what,
                    MessageNumbers numbers = {});

// A quantity read from a solved record by its index (DB, RH, X, H, WB, V).
double ValueOf(const MoistAirState& s, int quantity);

}  // namespace vaporin::process
