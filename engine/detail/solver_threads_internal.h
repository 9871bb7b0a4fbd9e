// The engine's side of the solver threads: how many a scan uses, and the
// reference that lets StopSolverThreads wait for them. Internal.
#pragma once

namespace vaporin::detail {

// Threads for a scan asked to use `threads` (0: every core); at least 1.
unsigned SolverConcurrency(unsigned threads);

// Takes the reference on the worker threads before a scan starts them, so
// that StopSolverThreads can wait for their end.
void EnsureSolverThreads();

}  // namespace vaporin::detail
