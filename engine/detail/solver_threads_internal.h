// The engine's side of the worker threads: how many a scan uses. Internal.
#pragma once

namespace vaporin::detail {

// Threads for a scan asked to use `threads` (0: as many as allowed); at
// least 1.
unsigned SolverConcurrency(unsigned threads);

}  // namespace vaporin::detail
