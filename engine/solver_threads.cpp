#include "solver_threads.h"

namespace vaporin {

// The scans run on the calling thread alone for now: nothing to stop.
void StopSolverThreads() noexcept {}

}  // namespace vaporin
