#include "app/session_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

namespace vaporin::app {
namespace {

class CountingWindow final : public QWidget {
 public:
  int closes = 0;

 protected:
  void closeEvent(QCloseEvent* e) override {
    ++closes;
    e->ignore();
  }
};

// Raises `signal` from inside the running loop and returns the loop's exit
// status; a stuck loop is ended with 99 after five seconds.
int RaiseInsideLoop(int signal) {
  QTimer::singleShot(0, [signal] { std::raise(signal); });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(5000);
  return QCoreApplication::exec();
}

class SessionEnd : public ::testing::TestWithParam<int> {};

TEST_P(SessionEnd, EndsLoopWithZeroWithoutClosingWindows) {
  CountingWindow window;
  window.show();
  SessionSignals handlers(EndMessageLoop);

  EXPECT_EQ(RaiseInsideLoop(GetParam()), 0);
  EXPECT_EQ(window.closes, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnd, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

TEST(SessionSignals, ReportsWhichSignalArrived) {
  int received = 0;
  SessionSignals handlers([&](int s) {
    received = s;
    QCoreApplication::exit(0);
  });

  ASSERT_EQ(RaiseInsideLoop(SIGHUP), 0);
  EXPECT_EQ(received, SIGHUP);
}

// The session's end lasts as long as the handlers that saw it: a program
// that goes on after removing them (a test program) ends with its own status.
TEST(SessionSignals, TheSessionEndLastsAsLongAsTheHandlers) {
  {
    SessionSignals handlers(EndMessageLoop);
    EXPECT_FALSE(SessionEnding());
    ASSERT_EQ(RaiseInsideLoop(SIGTERM), 0);
    EXPECT_TRUE(SessionEnding());
  }
  EXPECT_FALSE(SessionEnding());
}

TEST(SessionSignals, RestoresPreviousHandlers) {
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  { SessionSignals handlers(EndMessageLoop); }
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(SessionSignals, SecondInstanceRefused) {
  SessionSignals first(EndMessageLoop);
  EXPECT_THROW(SessionSignals second(EndMessageLoop), std::logic_error);
}

}  // namespace
}  // namespace vaporin::app
