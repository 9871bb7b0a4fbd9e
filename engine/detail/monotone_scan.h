// Exact bisection over a scan whose computed stop test is monotone along the
// grid: the first trial that meets it, found in about 30 evaluations instead
// of up to 464,788,127. Internal to the engine.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/arithmetic_error.h"
#include "engine/detail/plain_scan.h"
#include "engine/detail/scan_grid.h"
#include "engine/detail/scan_watch.h"
#include "engine/moist_air.h"

namespace vaporin::detail {

// How the computed test moves along the grid, as proved for the pair.
enum class TestCourse {
  kRising,   // once met, met at every later trial
  kFalling,  // once failed, failed at every later trial (constant included)
};

// The first n in [lo, hi) at which `holds` is true, hi when there is none;
// `holds` is false up to some index and true from there on.
template <class Holds>
std::int64_t FirstWhere(std::int64_t lo, std::int64_t hi, Holds holds) {
  while (lo < hi) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    if (holds(mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

// The index of the first trial that is not below the bound, the end of the
// scan; -1 when no 32-bit index reaches it (the plain scan's counter would
// overflow first). Trial values never decrease (TrialValue), so the test
// "value >= bound" is monotone in n.
inline std::int32_t EndOfGrid(const ScanGrid& g) {
  constexpr std::int64_t kLast = std::numeric_limits<std::int32_t>::max();
  const std::int64_t end = FirstWhere(0, kLast + 1, [&g](std::int64_t n) {
    return g.Value(static_cast<std::int32_t>(n)) >= g.bound;
  });
  return end > kLast ? -1 : static_cast<std::int32_t>(end);
}

// The scan of `test` over `g` when its course is proved. Trial 0 runs first,
// checked on the record: every fault of these scans is one that the trial
// value does not cause (a NaN or an infinity entered), so it shows there.
// Past trial 0 the proofs also show that no trial faults; should one fault
// all the same, the scan goes on plainly from trial 1, which throws at that
// trial. The found trial (and, where the test writes X, the trial before it)
// runs again on the record, so that it ends as the plain scan leaves it.
template <class Test>
bool MonotoneScan(MoistAirState& s, const ScanGrid& g, TestCourse course, bool writesX,
                  ScanWatch* watch, Test test) {
  s.*g.member = g.start;
  if (s.*g.member >= g.bound) return false;
  if (test(s)) return true;
  const std::int32_t end = EndOfGrid(g);
  if (end < 0) return PlainScan(s, g, 1, watch, test);
  std::int32_t k = end;
  if (course == TestCourse::kRising) {
    MoistAirState scratch = s;
    try {
      k = static_cast<std::int32_t>(FirstWhere(1, end, [&](std::int64_t n) {
        scratch.*g.member = g.Value(static_cast<std::int32_t>(n));
        return test(scratch);
      }));
    } catch (const ArithmeticError&) {
      return PlainScan(s, g, 1, watch, test);
    }
  }
  // Trial 0 ran on the record itself above.
  return RerunEnding(s, g, k, end, writesX, 1, test);
}

}  // namespace vaporin::detail
