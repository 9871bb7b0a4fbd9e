// A solver seam that runs the engine's solve, or holds each solve open until
// the test releases it (or the window stops it), so that a test can see the
// window while a calculation runs.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "ui/solver_seam.h"

namespace vaporin::testing_support {

class HeldSolver final : public ui::SolverSeam {
 public:
  SolveOutcome Solve(MoistAirState& record, std::int32_t pairCode, double firstValue,
                     double secondValue, RefusalNotice& notice,
                     const SolveControl& control) override {
    {
      std::unique_lock lock(mutex_);
      threads_.push_back(std::this_thread::get_id());
      ++started_;
      if (held_) {
        if (control.progress) control.progress(heldShare);
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, control.stop, [this] { return !held_; });
        waiting_ = false;
        if (control.stop.stop_requested()) {
          ++stopped_;
          throw SolveCancelled();
        }
      }
    }
    const SolveOutcome outcome =
        engine_.Solve(record, pairCode, firstValue, secondValue, notice, control);
    return outcome_ ? *outcome_ : outcome;
  }
  void StopThreads() noexcept override {
    std::lock_guard lock(mutex_);
    ++threadStops_;
  }

  // Solves from now on wait until Release.
  void Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    held_ = false;
    changed_.notify_all();
  }
  bool Held() const {
    std::lock_guard lock(mutex_);
    return held_;
  }
  // Blocks until a held solve has started waiting.
  void AwaitWaiting() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_; });
  }
  // Reports every solve as having ended this way (the engine still solves).
  void ReportOutcome(SolveOutcome outcome) {
    std::lock_guard lock(mutex_);
    outcome_ = outcome;
  }
  int Started() const {
    std::lock_guard lock(mutex_);
    return started_;
  }
  int Stopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
  }
  int ThreadStops() const {
    std::lock_guard lock(mutex_);
    return threadStops_;
  }
  std::vector<std::thread::id> Threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }

  // The share of the grid a held solve reports as done.
  double heldShare = 0.37;

 private:
  ui::EngineSolver engine_;
  mutable std::mutex mutex_;
  std::condition_variable_any changed_;
  bool held_ = false;
  bool waiting_ = false;
  int started_ = 0;
  int stopped_ = 0;
  int threadStops_ = 0;
  std::optional<SolveOutcome> outcome_;
  std::vector<std::thread::id> threads_;
};

}  // namespace vaporin::testing_support
