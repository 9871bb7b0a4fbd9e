// Stopping and watching a long scan, and the solver's threads.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <thread>

#include "engine/detail/parallel_scan.h"
#include "engine/detail/scan_grid.h"
#include "engine/detail/scan_watch.h"
#include "engine/solver_threads.h"
#include "tests/engine/scan_equivalence_support.h"

namespace vaporin {
namespace {

// A trial of about 50 microseconds that never meets the test: a scan of
// kSlowTrials of them on every core lasts far longer than the first
// progress report takes to come (10 ms of polls on the calling thread), so
// the stop asked from that report always finds the scan still running,
// however loaded the machine.
constexpr std::int32_t kSlowTrials = 1'000'000;
bool SlowTrialThatNeverEnds(MoistAirState&) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
  while (std::chrono::steady_clock::now() < until) {
  }
  return false;
}

// A long scan, on one thread and on all: the stop asked from the first
// progress report ends it with SolveCancelled and leaves the record.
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
    const detail::ScanGrid grid = detail::DryBulbGrid(s);
    detail::ScanWatch watch(&control, kSlowTrials);
    EXPECT_THROW(detail::ParallelScan(s, grid, 0, kSlowTrials, false, SlowTrialThatNeverEnds,
                                      watch, threads),
                 SolveCancelled);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(onCaller);
    EXPECT_TRUE(test::SameBits(s, before));
  }
}

// The same through SolveState: a scan of pair 24 through the whole dry-bulb
// grid with a wet-bulb trial at every step, stopped before it starts, throws
// and leaves the record.
TEST(ScanControl, AStopRequestedBeforeAScanThrowsAndLeavesTheRecord) {
  for (unsigned threads : {1u, 0u}) {
    SCOPED_TRACE(threads);
    std::stop_source source;
    source.request_stop();
    SolveControl control;
    control.stop = source.get_token();
    control.threads = threads;
    MoistAirState s = test::WithEarlierResults();
    const MoistAirState before = s;
    EXPECT_THROW(SolveState(s, 24, 0.003, 150, nullptr, control), SolveCancelled);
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

// The count once `settled(count)` holds, read again for at most two seconds:
// the kernel lists a joined thread until it has reaped it, a moment after
// the join, and a busy machine starts the workers asked for a little late.
template <class Settled>
std::size_t ThreadsOnceSettled(Settled settled) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  std::size_t count = ThreadsOfThisProcess();
  while (!settled(count) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    count = ThreadsOfThisProcess();
  }
  return count;
}

// The workers have ended when StopSolverThreads returns; a later solve
// starts them again and still ends where the plain scan ends.
TEST(ScanControl, NoWorkerOutlivesStopSolverThreads) {
  StopSolverThreads();  // the workers an earlier test started
  // Until the threads of earlier tests are reaped: one count held for 50 ms.
  std::size_t before = ThreadsOfThisProcess();
  for (int same = 0, reads = 0; same < 50 && reads < 2000; ++reads) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::size_t now = ThreadsOfThisProcess();
    same = now == before ? same + 1 : 0;
    before = now;
  }
  const auto atBefore = [before](std::size_t n) { return n == before; };
  // An entry of many trials that no proof skips (RH above 99 %): the scan
  // wakes the workers.
  const test::SolveEnd first = test::ByFastScans(14, 99.5, 30, 0);
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_GT(ThreadsOnceSettled([before](std::size_t n) { return n > before; }), before);
  }
  StopSolverThreads();
  EXPECT_EQ(ThreadsOnceSettled(atBefore), before);
  StopSolverThreads();  // nothing left to stop
  const test::SolveEnd again = test::ByFastScans(14, 99.5, 30, 0);
  StopSolverThreads();
  EXPECT_EQ(ThreadsOnceSettled(atBefore), before);
  EXPECT_TRUE(test::SameBits(first.record, again.record));
  EXPECT_EQ(first.outcome, SolveOutcome::kFound);
}

}  // namespace
}  // namespace vaporin
