// One state on the command line: its six results written out (the two
// NAME=VALUE arguments are read by rows/named_states.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "rows/quantities.h"
#include "rows/row_solver.h"

namespace vaporin::cli {

// The six results of a solved state in `format`: text, one quantity a line
// with its unit; csv and tsv, a header row and a value row with the status;
// json, one object with the values as numbers and the status. The `extras`
// (rows/extra_quantities.h) follow the six in each format, with their units.
// `result` is solved as rows::SolvesInKilojoules(system) says and shown in
// `system`.
std::string StateOutput(const rows::RowResult& result, Format format, Digits digits,
                        std::string_view separator, text::UnitSystem system,
                        const std::vector<int>& extras = {});

}  // namespace vaporin::cli
