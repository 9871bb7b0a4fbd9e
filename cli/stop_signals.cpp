#include "cli/stop_signals.h"

#include <cerrno>
#include <csignal>
#include <cstdint>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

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

// Makes an eventfd readable. Adding one to a fresh counter cannot fail.
void Count(int eventFd) {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(eventFd, &one, sizeof one);
}

}  // namespace

StopSignals::StopSignals() {
  const sigset_t set = StopSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  signals_ = signalfd(-1, &set, SFD_CLOEXEC);
  end_ = eventfd(0, EFD_CLOEXEC);
  wake_ = eventfd(0, EFD_CLOEXEC);
  watcher_ = std::thread([this, set] {
    for (;;) {
      pollfd fds[2] = {{signals_, POLLIN, 0}, {end_, POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[1].revents != 0) return;
      signalfd_siginfo info{};
      if ((fds[0].revents & POLLIN) && read(signals_, &info, sizeof info) == sizeof info) {
        signal_.store(static_cast<int>(info.ssi_signo));
        source_.request_stop();
        Count(wake_);
        // From now on the signals take their default action in this thread,
        // the only one that does not block them: a second Ctrl+C ends the
        // process even where the run is slow to stop.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
      }
    }
  });
}

StopSignals::~StopSignals() {
  Count(end_);
  watcher_.join();
  close(signals_);
  close(end_);
  close(wake_);
}

}  // namespace vaporin::cli
