// The plain linear scan: every trial in grid order until one meets the test
// or the bound is reached. The definition of every scan's result; the fast
// scans are checked against it. Internal to the engine.
#pragma once

#include <cstdint>

#include "engine/detail/scan_grid.h"
#include "engine/detail/scan_watch.h"
#include "engine/moist_air.h"

namespace vaporin::detail {

// Runs the scan from trial `first` on: the scanned member holds trial n while
// `test` runs on the record. Ends at the first trial that meets the test
// (true) or at the first trial that is not below the bound, which is never
// evaluated (false). `watch` may be null.
template <class Test>
bool PlainScan(MoistAirState& s, const ScanGrid& g, std::int32_t first, ScanWatch* watch,
               Test test) {
  s.*g.member = g.Value(first);
  for (std::int32_t n = first + 1;; ++n) {
    if (s.*g.member >= g.bound) return false;
    if (watch != nullptr) watch->Poll(n - 1);
    if (test(s)) return true;
    s.*g.member = TrialValue(g.start, n, g.step);
  }
}

}  // namespace vaporin::detail
