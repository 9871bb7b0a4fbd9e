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

// Runs trial `found` of a fast scan again on the record, so that the record
// ends as the plain scan leaves it, and gives the plain scan's result (false
// when `found` is `end`, the end of the grid, which is not evaluated). Where
// the test writes X, the trial before it runs first, when that trial is not
// below `firstRerun`, the first trial that the fast scan did not run on the
// record itself.
template <class Test>
bool RerunEnding(MoistAirState& s, const ScanGrid& g, std::int32_t found, std::int32_t end,
                 bool writesX, std::int32_t firstRerun, Test& test) {
  if (writesX && found > firstRerun) {
    s.*g.member = g.Value(found - 1);
    test(s);
  }
  s.*g.member = g.Value(found);
  if (found >= end) return false;
  return test(s);
}

}  // namespace vaporin::detail
