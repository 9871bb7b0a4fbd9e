#include "engine/solver_threads.h"

#include <tbb/global_control.h>
#include <tbb/info.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <optional>

#include "engine/detail/solver_threads_internal.h"

namespace vaporin {
namespace {

// The scans' workers are oneTBB's: started by the library on first use.
// Holding a task_scheduler_handle lets finalize wait until every one of them
// has ended.
std::mutex& HandleMutex() {
  static std::mutex m;
  return m;
}
std::optional<tbb::task_scheduler_handle>& Handle() {
  static std::optional<tbb::task_scheduler_handle> handle;
  return handle;
}

}  // namespace

namespace detail {

unsigned SolverConcurrency(unsigned threads) {
  const unsigned cores = static_cast<unsigned>(std::max(1, tbb::info::default_concurrency()));
  return threads == 0 ? cores : std::min(threads, cores);
}

void EnsureSolverThreads() {
  const std::lock_guard<std::mutex> lock(HandleMutex());
  if (!Handle()) Handle().emplace(tbb::attach{});
}

}  // namespace detail

void StopSolverThreads() noexcept {
  const std::lock_guard<std::mutex> lock(HandleMutex());
  if (!Handle()) return;
  // Waits for the workers; fails (false) only when called from inside a
  // task or while another reference is held, which the engine never does.
  (void)tbb::finalize(*Handle(), std::nothrow);
  Handle().reset();
}

}  // namespace vaporin
