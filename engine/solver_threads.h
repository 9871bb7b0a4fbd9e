// The program's worker threads: the scans', the rows' of a whole-file run,
// the hours' of a year. They are the program's own (no thread library is
// loaded for them), started on first use and alive until StopSolverThreads;
// every exit path of a program that solves calls it, so that no worker
// outlives the process's own threads.
#pragma once

#include <functional>

namespace vaporin {

// The hardware threads this process may run on (its CPU affinity), at least 1.
unsigned CoreCount();

// While one lives, a run shares at most `threads` threads, its caller's
// among them, instead of CoreCount() (and never more than CoreCount()): a
// run's --threads. Not nested; construct and destroy on one thread.
class ThreadLimit {
 public:
  explicit ThreadLimit(unsigned threads);
  ~ThreadLimit();
  ThreadLimit(const ThreadLimit&) = delete;
  ThreadLimit& operator=(const ThreadLimit&) = delete;

 private:
  unsigned before_;
};

// The threads work may be shared among now: the live ThreadLimit's, else
// CoreCount().
unsigned AllowedThreads();

// Runs task(slot) for every slot in [0, slots): the calling thread takes
// slots in turn until none is left, and idle workers take them at the same
// time, as many as make the run's threads slots, AllowedThreads() or
// CoreCount(), whichever is least. Returns once every slot has
// returned, then rethrows the first exception a slot threw. A task must take
// its work from what the slots share (a counter, a queue), never count on
// running beside another slot: when the workers are busy, with another
// caller's slots or because this is called from inside a slot, the caller
// runs the slots one after another.
void RunOnWorkers(unsigned slots, const std::function<void(unsigned)>& task);

// Blocks until every worker thread has ended. No run may be going on; a
// later run starts them again. Never throws.
void StopSolverThreads() noexcept;

}  // namespace vaporin
