// A batch's progress on one line of the terminal: rows done, rows per second
// and, for a file of known size, a bar and the time left. Redrawn at most
// every 100 ms and wiped at the end, so the terminal is left as it was.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "cli/byte_stream.h"

namespace vaporin::cli {

class ProgressBar {
 public:
  using Clock = std::chrono::steady_clock;

  // `totalBytes` 0: the size is not known (a pipe), no bar. `now` is the
  // clock, a seam for tests.
  ProgressBar(ByteSink& err, std::uint64_t totalBytes,
              std::function<Clock::time_point()> now = Clock::now);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Update(std::uint64_t rows, std::uint64_t bytes);

 private:
  ByteSink& err_;
  std::uint64_t total_;
  std::function<Clock::time_point()> now_;
  Clock::time_point start_;
  Clock::time_point last_;
  bool shown_ = false;
};

}  // namespace vaporin::cli
