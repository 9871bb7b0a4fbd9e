// Watching and stopping a solve, and how it ended. The window runs solves on a
// worker thread and needs to cancel a long scan and tell a found state from a
// scan that ran out of grid; the command line needs the same report.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <stop_token>

namespace vaporin {

// How a solve ended. Only kFound and kAtBound come from a scan; a scan that
// meets no trial ends at its bound and its values there are not a solution.
enum class SolveOutcome {
  kIgnored,     // pair code outside the fifteen: nothing was changed
  kRefused,     // H with WB: refused, the notice was given
  kClosedForm,  // pairs 1, 2 and 23
  kFound,       // a grid trial met the pair's stop test
  kAtBound,     // no trial met it; the result stands at the scan's bound
};

// Thrown by a solve that was asked to stop. Not an ArithmeticError: the
// caller shows nothing for it.
class SolveCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "calculation cancelled"; }
};

struct SolveControl {
  // Polled while scanning, at least every 10 ms of work; once stop is
  // requested the solve throws SolveCancelled.
  std::stop_token stop;
  // Called with the share of the grid settled so far (0 to 1), at most every
  // 10 ms, always on the thread that called SolveState. May be empty.
  std::function<void(double fraction)> progress;
  // Threads a scan may use, the calling one included: 0 for every core, 1 to
  // stay on the calling thread. The result is the same for every count.
  unsigned threads = 0;
};

// Control for solves that stay on the calling thread, unwatched: the workers
// of a parallel run of rows or hours, each running its own solves.
inline SolveControl OnCallingThread() {
  SolveControl control;
  control.threads = 1;
  return control;
}

}  // namespace vaporin
