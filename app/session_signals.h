// Turns the signals with which a desktop session ends a program (SIGTERM,
// SIGHUP, SIGINT) into a call on the GUI thread. The handler itself only
// writes one byte into a socket pair; a QSocketNotifier on the other end runs
// the callback from the event loop, where Qt may be used.
#pragma once

#include <functional>

#include <QObject>

class QSocketNotifier;

namespace vaporin::app {

class SessionSignals final : public QObject {
  Q_OBJECT

 public:
  // Installs the handlers; throws std::system_error when that fails. Only
  // one instance may exist at a time.
  explicit SessionSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
  // Puts the previous handlers back.
  ~SessionSignals() override;

  SessionSignals(const SessionSignals&) = delete;
  SessionSignals& operator=(const SessionSignals&) = delete;

 private:
  void Drain();

  std::function<void(int)> onSignal_;
  int fds_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
};

// What ends the message loop when the session ends: exit status 0, and no
// window is asked to close, so nothing is saved.
void EndMessageLoop(int signal);

// Whether a session-end signal has reached the loop while the handlers are
// installed. The process's end then reports 0 whatever ends it, also when the
// signal came while a box's own loop was running.
bool SessionEnding();

}  // namespace vaporin::app
