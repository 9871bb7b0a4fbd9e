// The shape of every whole-file run: chunks of rows read in input order,
// solved in parallel, and written in input order, in bounded memory.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/solver_threads.h"
#include "rows/csv_reader.h"
#include "rows/table_reader.h"

namespace vaporin::cli {

// A chunk also ends at this much input, so the chunks in flight stay a few
// megabytes whatever the length of the rows.
constexpr std::uint64_t kChunkBytes = 256 * 1024;  // bytes
// Chunks in flight for each thread: enough that no thread waits for the
// reader or the writer.
constexpr std::size_t kTokensPerThread = 4;
// How long a thread with nothing to do yields before it sleeps.
constexpr std::chrono::microseconds kPipelineSpin{300};

// The threads a run may use: those asked for, held as the process's limit
// while the run lasts, or every core for 0.
class RunThreads {
 public:
  explicit RunThreads(unsigned requested) : count_(requested ? requested : CoreCount()) {
    if (requested) limit_.emplace(count_);
  }
  unsigned Count() const { return count_; }

 private:
  unsigned count_;
  std::optional<ThreadLimit> limit_;
};

// What reading one chunk found.
struct ChunkFill {
  std::size_t rows = 0;  // records read into the chunk
  bool ended = false;    // the input ended with them
};

// Cuts up to `limit` records, or about kChunkBytes of input, into `cut`
// (which keeps its buffers from chunk to chunk): the reading stage, in input
// order. Their fields are split by reader.Split on the thread that solves
// them.
inline ChunkFill CutChunk(rows::TableReader& reader, rows::TableCut& cut, std::size_t limit) {
  reader.Cut(cut, limit, kChunkBytes);
  return {cut.Records(), cut.ended};
}

// Runs `read`, `solve` and `write` over the slots of `pool`, one slot a chunk
// and pool.size() chunks in flight at most, on the threads the run may use.
// They leave in order, so the k-th chunk takes slot k mod pool.size(): its
// previous user has left.
//   read(Slot&) -> ChunkFill, on one thread at a time, in input order;
//   solve(Slot&), on any thread, on several slots at once;
//   write(Slot&), on one thread at a time, in input order.
// Reading stops at the end of the input, at a chunk of no rows, or once
// `stop` is requested; the input is not read again after its end, since a
// terminal would wait for more. The first exception of a stage ends the run
// once the stages under way have returned, and is rethrown.
template <typename Slot, typename Read, typename Solve, typename Write>
void RunChunkPipeline(std::vector<Slot>& pool, const std::stop_token& stop, Read&& read,
                      Solve&& solve, Write&& write) {
  const std::size_t tokens = pool.size();
  const unsigned threads = static_cast<unsigned>(std::min<std::size_t>(tokens, AllowedThreads()));
  std::mutex mutex;
  std::condition_variable changed;
  // Under `mutex`: chunks read and written so far, which read chunks are
  // solved, whether a thread reads or writes now, whether reading ended,
  // whether a stage threw.
  std::size_t readCount = 0;
  std::size_t writtenCount = 0;
  std::vector<char> solved(tokens, 0);
  bool reading = false;
  bool writing = false;
  bool ended = false;
  bool failed = false;
  // Counts the changes a waiting thread can act on; read without the lock by
  // threads that spin a moment before they sleep, since a chunk takes about
  // a millisecond and waking a thread costs a good part of one.
  std::atomic<std::uint64_t> changes{0};
  const auto announce = [&](bool all) {
    changes.fetch_add(1, std::memory_order_release);
    if (all) {
      changed.notify_all();
    } else {
      changed.notify_one();
    }
  };
  // Each thread writes the next chunk when it is solved, else reads one and
  // solves it while its rows are in the thread's cache (the next thread may
  // read as soon as this one has), else waits. Every wait ends at a change
  // any thread can act on, so one is woken. Once the input has ended, a
  // thread with nothing to write leaves: those still solving write the rest
  // in order, and the threads that left are free for the scans of the last
  // rows.
  const auto serve = [&](unsigned) {
    std::unique_lock lock(mutex);
    try {
      for (;;) {
        if (failed) break;
        if (!writing && writtenCount < readCount && solved[writtenCount % tokens]) {
          writing = true;
          Slot& slot = pool[writtenCount % tokens];
          lock.unlock();
          write(slot);
          lock.lock();
          solved[writtenCount % tokens] = 0;
          ++writtenCount;
          writing = false;
          if (!ended) announce(false);  // a slot to read into
          continue;
        }
        if (!ended && !reading && readCount - writtenCount < tokens) {
          reading = true;
          const std::size_t k = readCount;
          lock.unlock();
          ChunkFill fill;
          if (!stop.stop_requested()) fill = read(pool[k % tokens]);
          lock.lock();
          reading = false;
          ended = fill.rows == 0 || fill.ended;
          announce(ended);  // the reading is free, or the end for all
          if (fill.rows == 0) continue;
          ++readCount;
          lock.unlock();
          solve(pool[k % tokens]);
          lock.lock();
          solved[k % tokens] = 1;
          continue;
        }
        if (ended && !reading) break;
        const std::uint64_t seen = changes.load(std::memory_order_relaxed);
        lock.unlock();
        const auto spinEnd = std::chrono::steady_clock::now() + kPipelineSpin;
        while (changes.load(std::memory_order_acquire) == seen &&
               std::chrono::steady_clock::now() < spinEnd)
          std::this_thread::yield();
        lock.lock();
        changed.wait(lock, [&] { return changes.load(std::memory_order_relaxed) != seen; });
      }
    } catch (...) {
      if (!lock.owns_lock()) lock.lock();
      failed = true;
      announce(true);
      throw;
    }
  };
  RunOnWorkers(threads, serve);
}

}  // namespace vaporin::cli
