// Cutting a polyline to the chart's range, so that nothing is drawn or
// exported outside the plot.
#pragma once

#include <vector>

#include "chart/chart_range.h"

namespace vaporin::chart {

using Polyline = std::vector<ChartPoint>;

// The parts of `line` inside `range`, each a polyline of at least two
// points; a segment that leaves and re-enters splits the line. Points with a
// non-finite coordinate break the line too.
std::vector<Polyline> ClippedTo(const Polyline& line, const ChartRange& range);

}  // namespace vaporin::chart
