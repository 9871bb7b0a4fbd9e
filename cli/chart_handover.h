// `vaporin-calc chart ...`: the chart is drawn by vaporin-chart, a program of
// its own because it needs Qt and this one does not. The arguments after
// "chart" are handed over to it unchanged.
#pragma once

#include <string>
#include <vector>

namespace vaporin::cli {

// Runs vaporin-chart in place of this process: the one next to this program,
// else the first on PATH. Returns only when neither can be run, with status
// 2 after a message on stderr.
int HandOverToChart(const std::vector<std::string>& arguments);

}  // namespace vaporin::cli
