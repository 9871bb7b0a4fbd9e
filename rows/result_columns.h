// The names of the columns a run adds to a table (the six results, the extra
// outputs asked for, and the status), kept apart from the input's own names.
#pragma once

#include <string>
#include <vector>

#include "text/unit_systems.h"

namespace vaporin::rows {

// "DB[°C]", …, "V[m3/kg]", the extras' ("DP[°C]", …, in the order of
// `extras`), "status"; when any of them is already a column of `header`
// (letter case and surrounding spaces ignored), all of them get the first
// suffix "_2", "_3", … that makes every one of them new.
std::vector<std::string> ResultColumnNames(const std::vector<std::string>& header,
                                           text::UnitSystem system,
                                           const std::vector<int>& extras = {});

// Which columns of `header` are the added columns of an earlier run: the six
// in order (in any unit system), any extras, then the status, named as
// ResultColumnNames names them with one suffix.
std::vector<bool> EarlierResultColumns(const std::vector<std::string>& header);

}  // namespace vaporin::rows
