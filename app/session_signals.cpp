#include "app/session_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace vaporin::app {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

volatile std::sig_atomic_t g_writeFd = -1;
bool g_sessionEnding = false;
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];

extern "C" void OnSessionSignal(int signal) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  // Non-blocking: if the pipe is full the loop is already being woken.
  [[maybe_unused]] const ssize_t n = ::write(g_writeFd, &byte, 1);
  errno = savedErrno;
}

[[noreturn]] void ThrowErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

SessionSignals::SessionSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (g_writeFd != -1) {
    throw std::logic_error("Session signal handlers are already installed");
  }
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds_) != 0) {
    ThrowErrno("Cannot create the signal socket pair");
  }
  g_writeFd = fds_[1];
  g_sessionEnding = false;
  notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SessionSignals::Drain);

  struct sigaction action {};
  action.sa_handler = OnSessionSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (::sigaction(kSignals[i], &action, &g_previous[i]) != 0) {
      const int err = errno;
      for (std::size_t j = 0; j < i; ++j) {
        ::sigaction(kSignals[j], &g_previous[j], nullptr);
      }
      g_writeFd = -1;
      ::close(fds_[0]);
      ::close(fds_[1]);
      errno = err;
      ThrowErrno("Cannot install the session signal handlers");
    }
  }
}

SessionSignals::~SessionSignals() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    ::sigaction(kSignals[i], &g_previous[i], nullptr);
  }
  g_writeFd = -1;
  // The session's end belongs to these handlers: a program that goes on
  // after removing them (a test program does) ends with its own status.
  g_sessionEnding = false;
  delete notifier_;
  ::close(fds_[0]);
  ::close(fds_[1]);
}

void SessionSignals::Drain() {
  unsigned char bytes[16];
  ssize_t n;
  int last = 0;
  while ((n = ::read(fds_[0], bytes, sizeof bytes)) > 0) last = bytes[n - 1];
  if (last == 0) return;
  g_sessionEnding = true;
  if (onSignal_) onSignal_(last);
}

void EndMessageLoop(int /*signal*/) {
  // exit(0) rather than quit(): quit() first asks every window to close, and
  // the window's close saves the settings and ends the process with 1.
  QCoreApplication::exit(0);
}

bool SessionEnding() { return g_sessionEnding; }

}  // namespace vaporin::app
