// The one state the command line's two NAME=VALUE arguments give, solved
// for every command that takes one.
#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "cli/calc_streams.h"
#include "cli/options.h"
#include "rows/row_solver.h"

namespace vaporin::cli {

// The state the command line's two NAME=VALUE arguments give, solved at
// `pressure` [mmHg] (with the extra outputs options.extras asks for when
// `extras`, and only those). Nothing when it
// ends the run: the usage error, the stop or the refusal is written and
// `status` set.
std::optional<rows::RowResult> SolveArguments(const Options& options, const std::string& separator,
                                              double pressure, bool extras, CalcStreams& streams,
                                              std::stop_token stop, int& status);

}  // namespace vaporin::cli
