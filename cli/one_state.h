// One state on the command line: the two NAME=VALUE arguments read as the
// window reads its fields, and the six results written out.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "rows/quantities.h"
#include "rows/row_solver.h"

namespace vaporin::cli {

// A state argument that cannot be used; the message names it.
class StateUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads two "NAME=VALUE" arguments, names in any letter case and order, the
// values with `separator`. The names are the six, and with `dewPoint` DP too
// (rows/extra_quantities.h). A value is in `system`'s unit: in IP it is
// converted from its text, so DB=77 is exactly 25 °C. Throws StateUsageError.
rows::EnteredPair ReadStates(const std::vector<std::string>& states, std::string_view separator,
                             bool dewPoint = false,
                             text::UnitSystem system = text::UnitSystem::kConventional);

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
