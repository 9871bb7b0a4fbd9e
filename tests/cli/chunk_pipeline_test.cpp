// The shape of the whole-file runs: chunks read one at a time in order,
// solved at once on the threads, written one at a time in order; a stage's
// exception ends the run, and a stop ends the reading.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <stop_token>
#include <thread>
#include <vector>

#include "cli/chunk_pipeline.h"
#include "engine/solver_threads.h"

namespace vaporin::cli {
namespace {

struct Slot {
  int chunk = -1;
  int solved = -1;
};

TEST(ChunkPipeline, ChunksAreReadAndWrittenInOrderOneAtATimeOnAnyThreads) {
  constexpr int kChunks = 300;
  for (const unsigned threads : {1u, 2u, 4u, 8u}) {
    SCOPED_TRACE(threads);
    const RunThreads run(threads);
    std::vector<Slot> pool(threads * kTokensPerThread);
    int nextRead = 0;
    std::vector<int> written;
    std::atomic<int> inRead{0}, inWrite{0}, overlap{0};
    RunChunkPipeline(
        pool, std::stop_token(),
        [&](Slot& slot) {
          if (inRead.fetch_add(1) != 0) ++overlap;
          slot.chunk = nextRead++;
          inRead.fetch_sub(1);
          return ChunkFill{1, nextRead == kChunks};
        },
        [&](Slot& slot) {
          // Uneven work, so that chunks are solved out of order.
          if (slot.chunk % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
          slot.solved = slot.chunk * 3;
        },
        [&](Slot& slot) {
          if (inWrite.fetch_add(1) != 0) ++overlap;
          EXPECT_EQ(slot.solved, slot.chunk * 3);
          written.push_back(slot.chunk);
          inWrite.fetch_sub(1);
        });
    EXPECT_EQ(overlap.load(), 0);
    ASSERT_EQ(written.size(), std::size_t{kChunks});
    for (int k = 0; k < kChunks; ++k) EXPECT_EQ(written[k], k);
  }
  StopSolverThreads();
}

TEST(ChunkPipeline, AStageThatThrowsEndsTheRunAndAStopEndsTheReading) {
  const RunThreads run(4);
  std::vector<Slot> pool(16);
  int reads = 0;
  const auto read = [&](Slot& slot) {
    slot.chunk = reads++;
    return ChunkFill{1, false};  // endless input
  };
  const auto write = [](Slot&) {};
  EXPECT_THROW(RunChunkPipeline(
                   pool, std::stop_token(), read,
                   [](Slot& slot) {
                     if (slot.chunk == 40) throw std::runtime_error("row");
                   },
                   write),
               std::runtime_error);
  EXPECT_THROW(RunChunkPipeline(
                   pool, std::stop_token(), read, [](Slot&) {},
                   [](Slot& slot) {
                     if (slot.chunk > 100) throw std::length_error("disk full");
                   }),
               std::length_error);

  std::stop_source stop;
  int written = 0;
  reads = 0;
  RunChunkPipeline(
      pool, stop.get_token(), read, [](Slot&) {},
      [&](Slot& slot) {
        ++written;
        if (slot.chunk == 50) stop.request_stop();
      });
  // What was read before the stop is written; nothing is read after it is
  // seen.
  EXPECT_EQ(written, reads);
  EXPECT_LE(reads, 51 + 16);
  StopSolverThreads();
}

}  // namespace
}  // namespace vaporin::cli
