// Runs a solve by the plain reference scan and by the fast scans and tells
// how each ended, for the tests that compare them bit for bit.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/detail/plain_scan.h"
#include "engine/detail/scan_grid.h"
#include "engine/detail/solve_cases.h"
#include "tests/engine/reference/state_solver_reference.h"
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

// The plain scan from trial `first` of its grid on.
struct PlainScansFrom {
  std::int32_t first;
  template <class Test>
  bool Scan(PairCode, MoistAirState& s, const detail::ScanGrid& g, Test test) {
    return detail::PlainScan(s, g, first, nullptr, test);
  }
};

// X with WB by the plain scan from trial `first` of the dry-bulb grid on.
inline SolveEnd ByReferenceFrom(std::int32_t first, double X, double WB, double mmHg) {
  PlainScansFrom plain{first};
  SolveEnd end{WithEarlierResults(mmHg), {}, SolveOutcome::kIgnored};
  end.error = ArithmeticErrorOf([&] {
    end.outcome = detail::SolveCases(end.record, kPairXWb, X, WB, nullptr, plain);
  });
  return end;
}

// What the fast scans may give for X with WB instead of a fault of the plain
// scan at a trial below the dew point of X (one that can never be the
// answer, and that they skip): the plain scan from the trial after each
// such fault on. The plain result itself when it has no such fault.
inline SolveEnd ByReferencePastFaultsBelowDewPoint(const SolveEnd& reference, double X, double WB,
                                                   double mmHg) {
  SolveEnd end = reference;
  while (!end.error.empty()) {
    const MoistAirState& r = end.record;  // its DB holds the trial that faulted
    const double t = r.DB;
    if (!(t >= r.TempMin && t < r.TempMax) ||
        !(detail::ToDouble(DryBulbFromWetBulb(r, t, r.X)) < t))
      break;
    const auto n = static_cast<std::int32_t>(
        std::lround((Extended(t) - r.TempMin) / detail::kTemperatureStep));
    end = ByReferenceFrom(n + 1, X, WB, mmHg);
  }
  return end;
}

}  // namespace vaporin::test
