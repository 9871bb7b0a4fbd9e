#include "engine/solver_threads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/detail/solver_threads_internal.h"

namespace vaporin {
namespace {

// 0 while no ThreadLimit lives.
std::atomic<unsigned> threadLimit{0};

// One call of RunOnWorkers: its slots, taken in order by whoever is free.
struct Run {
  const std::function<void(unsigned)>* task = nullptr;
  unsigned slots = 0;
  unsigned next = 0;     // the next slot to take
  unsigned pending = 0;  // slots not yet returned
  unsigned helpers = 0;  // workers on its slots now
  unsigned most = 0;     // workers it may have at once: the allowed threads less its caller
  std::exception_ptr failure;
};

class Workers {
 public:
  // A program that never stopped them: its workers end with it.
  ~Workers() { Stop(); }

  void Execute(unsigned slots, const std::function<void(unsigned)>& task) {
    Run run;
    run.task = &task;
    run.slots = slots;
    run.pending = slots;
    // More threads than cores would only share them.
    run.most = std::min({slots, AllowedThreads(), CoreCount()}) - 1;
    std::unique_lock lock(mutex_);
    runs_.push_back(&run);
    while (threads_.size() < run.most) threads_.emplace_back([this] { Serve(); });
    work_.notify_all();
    while (run.next < run.slots) TakeSlot(run, lock, false);
    done_.wait(lock, [&] { return run.pending == 0; });
    lock.unlock();
    if (run.failure) std::rethrow_exception(run.failure);
  }

  void Stop() noexcept {
    std::vector<std::thread> ending;
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
      ending.swap(threads_);
    }
    work_.notify_all();
    for (std::thread& t : ending) t.join();
    const std::lock_guard lock(mutex_);
    stopping_ = false;
  }

 private:
  // Runs the next slot of `run` with the lock released; the lock is held on
  // entry and on return.
  void TakeSlot(Run& run, std::unique_lock<std::mutex>& lock, bool helping) {
    const unsigned slot = run.next++;
    if (helping) ++run.helpers;
    if (run.next == run.slots) runs_.remove(&run);
    lock.unlock();
    std::exception_ptr failure;
    try {
      (*run.task)(slot);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    if (failure && !run.failure) run.failure = failure;
    if (helping) --run.helpers;
    if (--run.pending == 0) done_.notify_all();
  }

  // The oldest run with a slot left that may have one more worker.
  Run* Open() {
    for (Run* run : runs_) {
      if (run->helpers < run->most) return run;
    }
    return nullptr;
  }

  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      Run* run = nullptr;
      work_.wait(lock, [&] { return stopping_ || (run = Open()) != nullptr; });
      if (stopping_) return;
      TakeSlot(*run, lock, true);
    }
  }

  std::mutex mutex_;
  std::condition_variable work_;  // a run was added, or the workers stop
  std::condition_variable done_;  // a run's last slot returned
  std::list<Run*> runs_;          // runs with slots not yet taken
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

Workers& TheWorkers() {
  static Workers workers;
  return workers;
}

}  // namespace

unsigned CoreCount() {
  static const unsigned cores = [] {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
      return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
  }();
  return cores;
}

ThreadLimit::ThreadLimit(unsigned threads) : before_(threadLimit.exchange(std::max(1u, threads))) {}
ThreadLimit::~ThreadLimit() { threadLimit.store(before_); }

unsigned AllowedThreads() {
  const unsigned limit = threadLimit.load();
  return limit != 0 ? limit : CoreCount();
}

void RunOnWorkers(unsigned slots, const std::function<void(unsigned)>& task) {
  if (slots <= 1) {
    if (slots == 1) task(0);
    return;
  }
  TheWorkers().Execute(slots, task);
}

void StopSolverThreads() noexcept { TheWorkers().Stop(); }

namespace detail {

unsigned SolverConcurrency(unsigned threads) {
  const unsigned allowed = AllowedThreads();
  return threads == 0 ? allowed : std::min(threads, allowed);
}

}  // namespace detail
}  // namespace vaporin
