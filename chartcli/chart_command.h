// vaporin-chart: the chart drawn to a file without a window, with the same
// painter as the window, and the zone statistics on stdout.
//
//   vaporin-chart -o chart.svg|png|pdf [--batch data.csv [--columns DB=T,RH=H]]
//                 [--zones zones.json|builtin] [--state DB=25 RH=50 ...]
//                 [--delimiter ;] [--date-order ORDER] [--pressure 84.5kPa | --altitude 1500m]
//                 [--range -10:50,0:0.03] [--process chain.json] [--style screen|report]
//                 [--size 1600x1000] [--dpi 300] [--title TEXT] [--readout] [--si]
//                 [--format csv|json|none] [--month N] [--hours FROM-TO] [--version]
//
// Exit status: 0 done, 1 the chart could not be written or no row of the
// table could be drawn, 2 a usage error or an input that cannot be read.
#pragma once

#include <string>

namespace vaporin::chartcli {

struct ChartStreams {
  std::string out;  // what goes to stdout
  std::string err;  // what goes to stderr
};

// Runs the command; `program` names it in messages. Needs a
// QGuiApplication (the offscreen platform serves).
int RunChartCommand(int argc, const char* const* argv, const std::string& program,
                    ChartStreams& streams);

}  // namespace vaporin::chartcli
