// Where the trail's marks go on the plot: states that fall on the same few
// pixels share one mark and one label ("2,5"), and a state outside the range
// on show is marked on the plot's edge, in the direction it lies.
#pragma once

#include <vector>

#include "chart/chart_frame.h"
#include "chart/chart_history.h"

namespace vaporin::chart {

struct TrailMark {
  PixelPoint at;             // the mark; on the plot's edge for an outside one
  std::vector<int> numbers;  // the states it stands for, oldest first
  bool warning = false;      // one of them is drawn in the warning colour
  bool outside = false;      // beyond the range on show
  // Outside only: a unit vector in pixels from `at` towards the state.
  double towardsX = 0;
  double towardsY = 0;
};

// Where a state is marked: its pixel when on show, else the point where the
// line from the plot's centre to it leaves the plot.
PixelPoint TrailPlace(const ChartFrame& frame, ChartPoint p);

// Marks within `nearPixels` of a mark already made join it. States with a
// coordinate that is not finite are left out.
std::vector<TrailMark> TrailMarks(const StateHistory& history, const ChartFrame& frame,
                                  double nearPixels);

}  // namespace vaporin::chart
