// The worker threads the scans share. They are started on first use and
// live until StopSolverThreads; every exit path of a program that solves
// calls it, so that no worker outlives the process's own threads.
#pragma once

namespace vaporin {

// Blocks until every worker thread of the scans has ended. No solve may be
// running; a later solve starts them again. Never throws.
void StopSolverThreads() noexcept;

}  // namespace vaporin
