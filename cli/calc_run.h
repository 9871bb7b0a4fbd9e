// vaporin-calc's run after its command line: one state or a whole file, to
// the exit status.
#pragma once

#include <stop_token>

#include "cli/calc_streams.h"
#include "cli/options.h"

namespace vaporin::cli {

// The exit status (ExitStatus): done, a refusal, fault or failed rows, a
// usage error, a warning under --strict, or stopped through `stop`. Messages
// go to `streams.err`, one line each.
int RunCalc(const Options& options, CalcStreams& streams, std::stop_token stop);

}  // namespace vaporin::cli
