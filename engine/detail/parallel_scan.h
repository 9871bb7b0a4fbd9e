// The plain scan spread over worker threads: the same first trial, the same
// record, the same error. Internal to the engine.
#pragma once

#include <cstdint>

#include "engine/detail/scan_grid.h"
#include "engine/detail/scan_watch.h"
#include "engine/moist_air.h"

namespace vaporin::detail {

// A stop test as ParallelScan calls it: a function of the record alone, or a
// reference to a callable one (which must outlive the scan and may be called
// on several threads at once).
class ScanTest {
 public:
  ScanTest(bool (*test)(MoistAirState&)) : call_(&CallPlain), plain_(test) {}  // NOLINT
  template <class F>
  static ScanTest To(const F& test) {
    ScanTest t(nullptr);
    t.call_ = &CallObject<F>;
    t.object_ = &test;
    return t;
  }
  bool operator()(MoistAirState& r) const { return call_(*this, r); }

 private:
  static bool CallPlain(const ScanTest& t, MoistAirState& r) { return t.plain_(r); }
  template <class F>
  static bool CallObject(const ScanTest& t, MoistAirState& r) {
    return (*static_cast<const F*>(t.object_))(r);
  }
  bool (*call_)(const ScanTest&, MoistAirState&);
  bool (*plain_)(MoistAirState&) = nullptr;
  const void* object_ = nullptr;
};

// Scans trials first, first + 1, ... of `g` up to `end` (the first index not
// below the bound) as PlainScan(s, g, first, ...) would, with up to
// `threads` threads (0: every core; the calling thread among them). `s` must
// hold what the plain scan leaves before trial `first`. Trials run on copies
// of `s`, in chunks of consecutive trials handed out in increasing order;
// the smallest trial that meets the test or faults ends the scan, and that
// trial (with the one before it when `writesX`) then runs again on `s`
// itself, on the calling thread, where it meets the test or throws as in the
// plain scan. Stops and progress go through `watch`, progress on the calling
// thread only.
bool ParallelScan(MoistAirState& s, const ScanGrid& g, std::int32_t first, std::int32_t end,
                  bool writesX, ScanTest test, ScanWatch& watch, unsigned threads);

}  // namespace vaporin::detail
