// The stop and progress polling of one scan. Internal to the engine.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/solve_control.h"

namespace vaporin::detail {

class ScanWatch {
 public:
  // `control` may be null (nothing to watch); `trials` is the grid's count.
  // The clock is read only for a progress callback: a closed-form solve of
  // a row takes about a microsecond, and a clock read a few percent of it.
  ScanWatch(const SolveControl* control, double trials)
      : control_(control),
        trials_(trials),
        last_(control != nullptr && control->progress ? Clock::now() : Clock::time_point()) {}

  // Called with the index of the trial about to be evaluated. Throws
  // SolveCancelled once a stop is requested; reports progress at most every
  // 10 ms. The clock is read every 64th call: the fastest trials take a few
  // nanoseconds, the slowest (wet-bulb trials at the saturation edge) a few
  // hundred microseconds.
  void Poll(std::int64_t trial) {
    // Only on the thread that called SolveState: the progress callback runs
    // there.
    if (control_ == nullptr) return;
    if (control_->stop.stop_requested()) throw SolveCancelled();
    if ((++calls_ & 63u) != 0) return;
    if (!control_->progress) return;
    const auto now = Clock::now();
    if (now - last_ < kReportEvery) return;
    last_ = now;
    control_->progress(static_cast<double>(trial) / trials_);
  }

  // Whether a stop is requested; safe on any thread.
  bool StopRequested() const { return control_ != nullptr && control_->stop.stop_requested(); }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kReportEvery = std::chrono::milliseconds(10);
  const SolveControl* control_;
  double trials_;
  Clock::time_point last_;
  std::uint32_t calls_ = 0;
};

}  // namespace vaporin::detail
