// Ctrl+C and the end signals as a stop request: SIGINT, SIGTERM and SIGHUP
// are blocked in every thread and read by one watcher thread (signalfd), which
// asks the run to stop. After the first, the signals take their default
// action again: a second one ends the process at once. Construct before any
// other thread starts, so that they all inherit the mask.
#pragma once

#include <atomic>
#include <stop_token>
#include <thread>

namespace vaporin::cli {

class StopSignals {
 public:
  StopSignals();
  // Ends and joins the watcher thread.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  std::stop_token token() const { return source_.get_token(); }
  // Readable from the first stop signal on, for waits that must end then.
  int wakeFd() const { return wake_; }
  // The signal that asked to stop, 0 while none has.
  int signal() const { return signal_.load(); }

 private:
  std::stop_source source_;
  std::atomic<int> signal_{0};
  int signals_ = -1;  // signalfd of the stop signals
  int end_ = -1;      // eventfd that ends the watcher
  int wake_ = -1;     // eventfd counted at the first stop signal
  std::thread watcher_;
};

}  // namespace vaporin::cli
