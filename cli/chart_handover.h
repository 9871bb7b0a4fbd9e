// `vaporin-calc chart ...`: the chart is drawn by vaporin-chart, a program of
// its own because it needs Qt and this one does not. The arguments after
// "chart" are handed over to it unchanged.
#pragma once

namespace vaporin::cli {

inline constexpr char kChartCommand[] = "chart";

// Runs vaporin-chart in place of this process: the one next to this program,
// else the first on PATH. Returns only when neither can be run, with status
// 2 after a message on stderr.
int HandOverToChart(int argc, char* argv[]);

}  // namespace vaporin::cli
