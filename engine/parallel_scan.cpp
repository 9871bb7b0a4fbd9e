#include "engine/detail/parallel_scan.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cfenv>
#include <thread>

#include "engine/detail/float_faults.h"
#include "engine/detail/plain_scan.h"
#include "engine/detail/solver_threads_internal.h"
#include "engine/solve_control.h"
#include "engine/solver_threads.h"

namespace vaporin::detail {
namespace {

// Trials per chunk. A wet-bulb trial takes from 3 microseconds to 50
// milliseconds (close to 100 degC the iteration needs up to 100,000 steps),
// and the slow ones come last, in a row: small chunks keep one thread from
// holding many of them, while taking a chunk from the counter costs far less
// than a trial.
constexpr std::int64_t kChunk = 2;
// Trials run on the calling thread alone before the workers join: an answer
// this close costs less than waking them. Unless they take longer than
// kSerialTime: close to 100 degC a single trial takes up to milliseconds,
// and then the rest is shared at once.
constexpr std::int64_t kSerialTrials = 32;
constexpr std::chrono::microseconds kSerialTime{200};

// The smallest trial index that ended the scan so far (met or faulted).
void LowerTo(std::atomic<std::int64_t>& best, std::int64_t n) {
  std::int64_t now = best.load(std::memory_order_relaxed);
  while (n < now && !best.compare_exchange_weak(now, n, std::memory_order_relaxed)) {
  }
}

// Runs trial `n` on the copy `r`: true when it meets the test or fails (a
// fault, or any other exception: the rerun on the caller's record throws it).
bool Ends(MoistAirState& r, const ScanGrid& g, std::int64_t n, ScanTest test) {
  r.*g.member = g.Value(static_cast<std::int32_t>(n));
  try {
    return test(r);
  } catch (...) {
    return true;
  }
}

}  // namespace

bool ParallelScan(MoistAirState& s, const ScanGrid& g, std::int32_t first, std::int32_t end,
                  bool writesX, ScanTest test, ScanWatch& watch, unsigned threads) {
  const unsigned cores = SolverConcurrency(threads);
  std::int64_t found = end;

  // The start, on the calling thread.
  std::int64_t serialEnd = std::min<std::int64_t>(
      end, cores <= 1 ? std::int64_t{end} : std::int64_t{first} + kSerialTrials);
  {
    MoistAirState r = s;
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t n = first; n < serialEnd; ++n) {
      watch.Poll(n);
      if (Ends(r, g, n, test)) {
        found = n;
        break;
      }
      if (cores > 1 && std::chrono::steady_clock::now() - start > kSerialTime) {
        serialEnd = n + 1;
        break;
      }
    }
  }

  if (found == end && serialEnd < end) {
    // Every thread keeps its own copy of the record and its own fault flags
    // (the x87 status word and MXCSR are per thread); each starts from the
    // caller's floating-point environment, so that rounding is the same.
    std::fenv_t env;
    std::fegetenv(&env);
    std::atomic<std::int64_t> best{end};
    std::atomic<std::int64_t> nextChunk{0};
    std::atomic<bool> cancelled{false};
    const std::thread::id caller = std::this_thread::get_id();
    const auto work = [&] {
      std::fesetenv(&env);
      const bool onCaller = std::this_thread::get_id() == caller;
      MoistAirState r = s;
      for (;;) {
        const std::int64_t lo = serialEnd + nextChunk.fetch_add(1) * kChunk;
        if (lo >= best.load(std::memory_order_relaxed) || cancelled.load()) return;
        const std::int64_t hi = std::min(lo + kChunk, std::int64_t{end});
        ClearFloatFaults();
        for (std::int64_t n = lo; n < hi; ++n) {
          // Chunks beyond a trial that ended the scan are abandoned.
          if (n >= best.load(std::memory_order_relaxed)) return;
          if (onCaller) {
            try {
              watch.Poll(n);
            } catch (...) {
              cancelled = true;
              return;
            }
          } else if (watch.StopRequested()) {
            cancelled = true;
            return;
          }
          if (Ends(r, g, n, test)) {
            LowerTo(best, n);
            return;
          }
        }
      }
    };
    RunOnWorkers(cores, [&](unsigned) { work(); });
    if (cancelled) throw SolveCancelled();
    found = best.load();
  }

  // The trial that ended the scan, again on the record itself.
  return RerunEnding(s, g, static_cast<std::int32_t>(found), end, writesX, 0, test);
}

}  // namespace vaporin::detail
