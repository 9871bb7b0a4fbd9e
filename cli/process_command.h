// The two air-handling subcommands of vaporin-calc: `mix`, the state of two
// streams mixed, printed like a single state; and `process`, a chain file
// for one entering state or for every row of a CSV file.
#pragma once

#include <stop_token>
#include <string_view>

#include "cli/calc_run.h"

namespace vaporin::cli {

// Whether `word` (the first argument) names one of the subcommands.
bool IsProcessCommand(std::string_view word);

// Runs the subcommand named by argv[0] with the arguments after it. Exit
// status as RunCalc: 0 done, 1 a step that cannot be done or failed rows,
// 2 usage error (the chain file included), 130 stopped.
int RunProcessCommand(int argc, const char* const argv[], CalcStreams& streams,
                      std::stop_token stop);

}  // namespace vaporin::cli
