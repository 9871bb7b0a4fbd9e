// Runs a solve by the plain reference scan and by the fast scans and tells
// how each ended, for the tests that compare them bit for bit.
#pragma once

#include <cstdint>
#include <string>

#include "engine/detail/state_solver_reference.h"
#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "engine/state_solver.h"
#include "tests/engine/engine_test_support.h"

namespace vaporin::test {

struct SolveEnd {
  MoistAirState record;
  std::string error;  // the ArithmeticError's message, empty when none
  SolveOutcome outcome = SolveOutcome::kIgnored;
};

inline SolveEnd ByReference(std::int32_t pair, double first, double second,
                            double mmHg = 760.0) {
  SolveEnd end{WithEarlierResults(mmHg), {}, SolveOutcome::kIgnored};
  end.error = ArithmeticErrorOf(
      [&] { end.outcome = SolveStateReference(end.record, pair, first, second); });
  return end;
}

// threads < 0: the four-argument call; otherwise the watched one with that
// count of threads. `mmHg`: the total pressure of the record.
inline SolveEnd ByFastScans(std::int32_t pair, double first, double second, int threads,
                            double mmHg = 760.0) {
  SolveEnd end{WithEarlierResults(mmHg), {}, SolveOutcome::kIgnored};
  end.error = ArithmeticErrorOf([&] {
    if (threads < 0) {
      SolveState(end.record, pair, first, second);
      end.outcome = SolveOutcome::kIgnored;  // not told by this call
    } else {
      SolveControl control;
      control.threads = static_cast<unsigned>(threads);
      end.outcome = SolveState(end.record, pair, first, second, nullptr, control);
    }
  });
  return end;
}

}  // namespace vaporin::test
