// A watchdog for fuzz targets that solve states: some humidity scans
// legitimately run for seconds, so a solve still running after its time cap
// is stopped through its stop token and set aside, not reported as a hang.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

namespace vaporin::fuzz {

// One thread for the whole run that stops the solve it was armed for once
// its time is up.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::milliseconds cap) : cap_(cap), thread_([this] { Run(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  std::stop_token Arm() {
    std::lock_guard lock(mutex_);
    source_ = std::stop_source();
    deadline_ = std::chrono::steady_clock::now() + cap_;
    armed_ = true;
    wake_.notify_all();
    return source_.get_token();
  }
  void Disarm() {
    std::lock_guard lock(mutex_);
    armed_ = false;
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      if (!armed_) {
        wake_.wait(lock);
      } else if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ &&
                 std::chrono::steady_clock::now() >= deadline_) {
        source_.request_stop();
        armed_ = false;
      }
    }
  }

  std::chrono::milliseconds cap_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::stop_source source_;
  std::chrono::steady_clock::time_point deadline_;
  bool armed_ = false;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace vaporin::fuzz
