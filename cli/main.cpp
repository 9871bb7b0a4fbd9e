// vaporin-calc: the calculator's engine on the command line, for one state or
// every row of a CSV file.
#include <csignal>
#include <cstdio>
#include <exception>

#include <fcntl.h>
#include <unistd.h>

#include "cli/byte_stream.h"
#include "cli/calc_run.h"
#include "cli/chart_handover.h"
#include "cli/exit_status.h"
#include "cli/command_line.h"
#include "cli/stop_signals.h"
#include "engine/solver_threads.h"
#include "text/message_catalog.h"

namespace {

// A standard stream closed by the caller is /dev/null from here on: the
// first descriptor the program opens of its own would otherwise take its
// number and be read or written as that stream. stdout is opened for reading
// only, so that results written there fail (EBADF, as on the closed
// descriptor) instead of vanishing with status 0; stderr's messages have
// nowhere to go and are dropped.
void FillStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int null = open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  FillStandardStreams();
  // A file grown past `ulimit -f` is a failed write (EFBIG), handled and
  // cleaned up like any other, not the end of the process.
  std::signal(SIGXFSZ, SIG_IGN);
  using vaporin::cli::ExitStatus;
  using vaporin::cli::MessageLine;
  vaporin::text::SetMessageLanguage(vaporin::text::LanguageFromEnvironment());
  vaporin::cli::ParsedCommandLine parsed;
  try {
    parsed = vaporin::cli::ParseCommandLine(argc, argv);
  } catch (const std::exception& e) {
    std::fputs(MessageLine(e.what()).c_str(), stderr);
    return static_cast<int>(ExitStatus::kUsage);
  }
  // The chart needs Qt: another program draws it, with the signals as they
  // came to this one.
  if (parsed.chart) return vaporin::cli::HandOverToChart(*parsed.chart);
  int status = static_cast<int>(ExitStatus::kUsage);
  int stopSignal = 0;
  try {
    // Before any other thread, so that every thread leaves the signals to it.
    vaporin::cli::StopSignals signals;
    vaporin::cli::FileSink out(STDOUT_FILENO, "stdout", signals.wakeFd());
    vaporin::cli::FileSink err(STDERR_FILENO, "stderr", signals.wakeFd());
    try {
      out.Write(parsed.out);
      err.Write(parsed.err);
      status = parsed.exitStatus;
      if (parsed.mix || parsed.process) {
        vaporin::cli::CalcStreams streams{out, err, STDIN_FILENO, false, signals.wakeFd()};
        status = parsed.mix ? vaporin::cli::RunMix(*parsed.mix, streams, signals.token())
                            : vaporin::cli::RunProcess(*parsed.process, streams, signals.token());
      }
      if (parsed.modes) {
        vaporin::cli::CalcStreams streams{out, err, STDIN_FILENO, false, signals.wakeFd()};
        status = vaporin::cli::RunModes(*parsed.modes, streams, signals.token());
      }
      if (parsed.options) {
        vaporin::cli::CalcStreams streams{out, err, STDIN_FILENO, isatty(STDERR_FILENO) == 1,
                                          signals.wakeFd()};
        status = vaporin::cli::RunCalc(*parsed.options, streams, signals.token());
      }
    } catch (const vaporin::cli::StreamStopped&) {
      status = static_cast<int>(ExitStatus::kInterrupted);
    }
    stopSignal = signals.signal();
  } catch (const std::exception& e) {
    std::fputs(MessageLine(e.what()).c_str(), stderr);
    status = static_cast<int>(ExitStatus::kUsage);
  }
  // An interrupted run ends with the status of the signal that stopped it.
  if (stopSignal != 0 && status == static_cast<int>(ExitStatus::kInterrupted))
    status = 128 + stopSignal;
  vaporin::StopSolverThreads();
  return status;
}
