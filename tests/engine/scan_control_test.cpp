// Stopping and watching a long scan, and the solver's threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <stop_token>
#include <thread>

#include "scan_equivalence_support.h"
#include "solver_threads.h"

namespace vaporin {
namespace {

// Scans that run through the whole dry-bulb grid with a wet-bulb trial at
// every step, on one thread and on all: the stop asked from the first
// progress report ends them with SolveCancelled and leaves the record.
TEST(ScanControl, AStopDuringALongScanThrowsAndLeavesTheRecord) {
  for (unsigned threads : {1u, 0u}) {
    SCOPED_TRACE(threads);
    std::stop_source source;
    SolveControl control;
    control.stop = source.get_token();
    control.threads = threads;
    int reports = 0;
    bool onCaller = true;
    const std::thread::id caller = std::this_thread::get_id();
    control.progress = [&](double fraction) {
      ++reports;
      onCaller = onCaller && std::this_thread::get_id() == caller;
      EXPECT_GE(fraction, 0.0);
      EXPECT_LE(fraction, 1.0);
      source.request_stop();
    };
    MoistAirState s = test::WithEarlierResults();
    const MoistAirState before = s;
    EXPECT_THROW(SolveState(s, 24, 0.003, 150, nullptr, control), SolveCancelled);
    EXPECT_GE(reports, 1);
    EXPECT_TRUE(onCaller);
    EXPECT_TRUE(test::SameBits(s, before));
  }
}

// The workers end with StopSolverThreads; a later solve starts them again
// and still ends where the plain scan ends.
TEST(ScanControl, SolvesAgainAfterTheThreadsStopped) {
  const test::SolveEnd first = test::ByFastScans(24, 0.00987, 17.88, 0);
  StopSolverThreads();
  StopSolverThreads();  // nothing left to stop
  const test::SolveEnd again = test::ByFastScans(24, 0.00987, 17.88, 0);
  StopSolverThreads();
  EXPECT_TRUE(test::SameBits(first.record, again.record));
  EXPECT_EQ(first.outcome, SolveOutcome::kFound);
}

}  // namespace
}  // namespace vaporin
