// The shape of every whole-file run: chunks of rows read in input order,
// solved in parallel, and written in input order, in bounded memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_pipeline.h>

#include "rows/csv_reader.h"
#include "rows/table_reader.h"

namespace vaporin::cli {

// A chunk also ends at this much input, so the chunks in flight stay a few
// megabytes whatever the length of the rows.
constexpr std::uint64_t kChunkBytes = 256 * 1024;  // bytes
// Chunks in flight for each thread: enough that no thread waits for the
// reader or the writer.
constexpr std::size_t kTokensPerThread = 4;

// The threads a run may use: those asked for, held as TBB's cap while the run
// lasts, or every core for 0.
class RunThreads {
 public:
  explicit RunThreads(unsigned requested)
      : count_(requested ? requested : static_cast<unsigned>(tbb::info::default_concurrency())) {
    if (requested) cap_.emplace(tbb::global_control::max_allowed_parallelism, count_);
  }
  unsigned Count() const { return count_; }

 private:
  unsigned count_;
  std::optional<tbb::global_control> cap_;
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
// and pool.size() chunks in flight at most. They leave in order, so the k-th
// chunk takes slot k mod pool.size(): its previous user has left.
//   read(Slot&) -> ChunkFill, on one thread at a time, in input order;
//   solve(Slot&), on any thread, on several slots at once;
//   write(Slot&), on one thread at a time, in input order.
// Reading stops at the end of the input, at a chunk of no rows, or once
// `stop` is requested; the input is not read again after its end, since a
// terminal would wait for more.
template <typename Slot, typename Read, typename Solve, typename Write>
void RunChunkPipeline(std::vector<Slot>& pool, const std::stop_token& stop, Read&& read,
                      Solve&& solve, Write&& write) {
  const std::size_t tokens = pool.size();
  std::size_t next = 0;
  bool more = true;
  const auto take = [&](tbb::flow_control& fc) -> Slot* {
    if (!more || stop.stop_requested()) {
      fc.stop();
      return nullptr;
    }
    Slot* slot = &pool[next++ % tokens];
    const ChunkFill fill = read(*slot);
    more = !fill.ended;
    if (fill.rows == 0) {
      fc.stop();
      return nullptr;
    }
    return slot;
  };
  const auto work = [&](Slot* slot) {
    solve(*slot);
    return slot;
  };
  const auto give = [&](Slot* slot) { write(*slot); };
  tbb::parallel_pipeline(
      tokens, tbb::make_filter<void, Slot*>(tbb::filter_mode::serial_in_order, take) &
                  tbb::make_filter<Slot*, Slot*>(tbb::filter_mode::parallel, work) &
                  tbb::make_filter<Slot*, void>(tbb::filter_mode::serial_in_order, give));
}

}  // namespace vaporin::cli
