// The names of the seven columns a run adds to a table (the six results and
// the status), kept apart from the input's own names.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace vaporin::rows {

// "DB[°C]", …, "V[m3/kg]", "status"; when any of them is already a column of
// `header` (letter case and surrounding spaces ignored), all seven get the
// first suffix "_2", "_3", … that makes every one of them new.
std::array<std::string, 7> ResultColumnNames(const std::vector<std::string>& header, bool si);

// Which columns of `header` are the added columns of an earlier run: seven
// in a row named as ResultColumnNames names them (either unit of H, any one
// suffix).
std::vector<bool> EarlierResultColumns(const std::vector<std::string>& header);

}  // namespace vaporin::rows
