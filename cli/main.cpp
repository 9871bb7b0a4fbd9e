// vaporin-calc: the calculator's engine on the command line, for one state or
// every row of a CSV file.
#include <cstdio>
#include <exception>

#include <unistd.h>

#include "cli/byte_stream.h"
#include "cli/calc_run.h"
#include "cli/options.h"
#include "cli/process_command.h"
#include "cli/stop_signals.h"
#include "engine/solver_threads.h"

int main(int argc, char* argv[]) {
  int status = 2;
  try {
    // Before any other thread, so that every thread leaves the signals to it.
    vaporin::cli::StopSignals signals;
    vaporin::cli::FileSink out(stdout, "stdout");
    vaporin::cli::FileSink err(stderr, "stderr");
    // `mix` and `process` parse their own arguments.
    const bool subcommand = argc > 1 && vaporin::cli::IsProcessCommand(argv[1]);
    const vaporin::cli::ParsedCommandLine parsed =
        subcommand ? vaporin::cli::ParsedCommandLine{}
                   : vaporin::cli::ParseCommandLine(argc, argv);
    if (subcommand) {
      vaporin::cli::CalcStreams streams{out, err, STDIN_FILENO, false, signals.wakeFd()};
      status = vaporin::cli::RunProcessCommand(argc - 1, argv + 1, streams, signals.token());
      if (signals.signal() != 0 && status == 130) status = 128 + signals.signal();
    }
    out.Write(parsed.out);
    err.Write(parsed.err);
    if (!subcommand) status = parsed.exitStatus;
    if (parsed.options) {
      vaporin::cli::CalcStreams streams{out, err, STDIN_FILENO, isatty(STDERR_FILENO) == 1,
                                        signals.wakeFd()};
      status = vaporin::cli::RunCalc(*parsed.options, streams, signals.token());
      if (signals.signal() != 0 && status == 130) status = 128 + signals.signal();
    }
    if (std::fflush(stdout) != 0) {
      std::fputs("vaporin-calc: stdout: cannot write\n", stderr);
      if (status == 0) status = 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vaporin-calc: %s\n", e.what());
    status = 2;
  }
  vaporin::StopSolverThreads();
  return status;
}
