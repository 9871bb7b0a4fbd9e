// Stopping and watching a long scan, and the solver's threads.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <thread>

#include "engine/solver_threads.h"
#include "tests/engine/scan_equivalence_support.h"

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

// Threads of this process, as the kernel lists them.
std::size_t ThreadsOfThisProcess() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator("/proc/self/task")) {
    ++count;
  }
  return count;
}

// The workers have ended when StopSolverThreads returns; a later solve
// starts them again and still ends where the plain scan ends.
TEST(ScanControl, NoWorkerOutlivesStopSolverThreads) {
  StopSolverThreads();  // the workers an earlier test started
  const std::size_t before = ThreadsOfThisProcess();
  const test::SolveEnd first = test::ByFastScans(24, 0.00987, 17.88, 0);
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_GT(ThreadsOfThisProcess(), before);
  }
  StopSolverThreads();
  EXPECT_EQ(ThreadsOfThisProcess(), before);
  StopSolverThreads();  // nothing left to stop
  const test::SolveEnd again = test::ByFastScans(24, 0.00987, 17.88, 0);
  StopSolverThreads();
  EXPECT_EQ(ThreadsOfThisProcess(), before);
  EXPECT_TRUE(test::SameBits(first.record, again.record));
  EXPECT_EQ(first.outcome, SolveOutcome::kFound);
}

}  // namespace
}  // namespace vaporin
