#include "stop_signals.h"

#include <csignal>
#include <ctime>

#include <pthread.h>

namespace vaporin::cli {
namespace {

sigset_t StopSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

// The watcher looks for its end this often; a signal wakes it at once.
constexpr long kPollNanoseconds = 50'000'000;

}  // namespace

StopSignals::StopSignals() {
  const sigset_t set = StopSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  watcher_ = std::thread([this, set] {
    const timespec wait{0, kPollNanoseconds};
    while (!done_.load()) {
      const int got = sigtimedwait(&set, nullptr, &wait);
      if (got > 0) {
        signal_.store(got);
        source_.request_stop();
      }
    }
  });
}

StopSignals::~StopSignals() {
  done_.store(true);
  watcher_.join();
}

}  // namespace vaporin::cli
