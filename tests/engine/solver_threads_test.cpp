// The worker threads: every slot of a run once, at the same time when
// threads are free, the first exception after all slots have returned,
// runs inside runs and from several threads at once, and the limit on the
// threads a run shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/solver_threads.h"

namespace vaporin {
namespace {

using namespace std::chrono_literals;

// Slots that each wait until all have started: they can end only when they
// run at once.
TEST(SolverThreads, TheSlotsOfARunRunAtOnceEachOnce) {
  const unsigned slots = std::min(4u, CoreCount());
  if (slots < 2) GTEST_SKIP() << "one core";
  std::vector<std::atomic<int>> runs(slots);
  std::atomic<unsigned> started{0};
  std::atomic<bool> allMet{true};
  RunOnWorkers(slots, [&](unsigned slot) {
    ++runs[slot];
    ++started;
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (started.load() < slots) {
      if (std::chrono::steady_clock::now() > until) {
        allMet = false;
        return;
      }
      std::this_thread::yield();
    }
  });
  EXPECT_TRUE(allMet);
  for (const auto& n : runs) EXPECT_EQ(n.load(), 1);
}

TEST(SolverThreads, TheFirstExceptionComesAfterEverySlotHasReturned) {
  for (const unsigned thrower : {0u, 2u}) {  // the caller's slot, a worker's
    SCOPED_TRACE(thrower);
    std::atomic<int> returned{0};
    EXPECT_THROW(RunOnWorkers(4,
                              [&](unsigned slot) {
                                if (slot == thrower) throw std::runtime_error("slot");
                                std::this_thread::sleep_for(5ms);
                                ++returned;
                              }),
                 std::runtime_error);
    EXPECT_EQ(returned.load(), 3);
  }
  EXPECT_THROW(RunOnWorkers(1, [](unsigned) { throw std::logic_error("alone"); }),
               std::logic_error);
}

// A run inside a slot (a row's scan inside a whole-file run) and runs from
// two threads at once all end, with every slot done.
TEST(SolverThreads, RunsInsideRunsAndFromSeveralThreadsEnd) {
  std::atomic<int> inner{0};
  RunOnWorkers(4, [&](unsigned) { RunOnWorkers(4, [&](unsigned) { ++inner; }); });
  EXPECT_EQ(inner.load(), 16);
  std::atomic<int> done{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < 3; ++c) {
    callers.emplace_back([&] {
      for (int k = 0; k < 200; ++k) RunOnWorkers(3, [&](unsigned) { ++done; });
    });
  }
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(done.load(), 3 * 200 * 3);
}

// Under a limit a run shares that many threads, its caller's among them,
// even with more workers idle from earlier runs.
TEST(SolverThreads, ALimitBoundsTheThreadsOfARun) {
  RunOnWorkers(CoreCount(), [](unsigned) { std::this_thread::sleep_for(1ms); });
  {
    const ThreadLimit limit(2);
    EXPECT_EQ(AllowedThreads(), 2u);
    std::mutex m;
    std::set<std::thread::id> seen;
    RunOnWorkers(16, [&](unsigned) {
      {
        const std::lock_guard lock(m);
        seen.insert(std::this_thread::get_id());
      }
      std::this_thread::sleep_for(1ms);
    });
    EXPECT_LE(seen.size(), 2u);
    EXPECT_EQ(seen.count(std::this_thread::get_id()), 1u);
  }
  EXPECT_EQ(AllowedThreads(), CoreCount());
  StopSolverThreads();
}

}  // namespace
}  // namespace vaporin
