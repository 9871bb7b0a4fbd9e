// vaporin-calc's run after its command line: one state or a whole file, to
// the exit status.
#pragma once

#include <optional>

#include <stop_token>

#include "cli/byte_stream.h"
#include "cli/options.h"
#include "rows/row_solver.h"

namespace vaporin::cli {

struct CalcStreams {
  ByteSink& out;
  ByteSink& err;
  int in;                    // --batch -
  bool progressBar = false;  // stderr is a terminal
  int stopFd = -1;           // readable once a stop is asked for
};

// The exit status (ExitStatus): done, a refusal, fault or failed rows, a
// usage error, a warning under --strict, or stopped through `stop`. Messages
// go to `streams.err`, one line each.
int RunCalc(const Options& options, CalcStreams& streams, std::stop_token stop);

// The state the command line's two NAME=VALUE arguments give, solved at
// `pressure` [mmHg] (with the extra outputs options.extras asks for when
// `extras`, and only those). Nothing when it
// ends the run: the usage error, the stop or the refusal is written and
// `status` set.
std::optional<rows::RowResult> SolveArguments(const Options& options, const std::string& separator,
                                              double pressure, bool extras, CalcStreams& streams,
                                              std::stop_token stop, int& status);

}  // namespace vaporin::cli
