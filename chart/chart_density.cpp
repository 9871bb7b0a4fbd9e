#include "chart/chart_density.h"

#include <algorithm>
#include <cmath>

namespace vaporin::chart {

DensityGrid DensityOf(const ChartFrame& frame, const std::vector<DataPoint>& points,
                      const std::vector<std::size_t>& rows, double hoursPerRow, double cellPixels) {
  DensityGrid grid;
  const PixelRect& plot = frame.Plot();
  grid.cellPixels = cellPixels;
  grid.columns = std::max(1, static_cast<int>(std::ceil(plot.width / cellPixels)));
  grid.rows = std::max(1, static_cast<int>(std::ceil(plot.height / cellPixels)));
  grid.hours.assign(static_cast<std::size_t>(grid.columns) * grid.rows, 0.0);
  grid.counts.assign(grid.hours.size(), 0);
  const ChartRange& range = frame.Range();
  for (std::size_t i : rows) {
    const DataPoint& p = points[i];
    if (!range.Contains({p.db, p.x})) continue;
    const PixelPoint px = frame.ToPixel({p.db, p.x});
    const int c = std::min(grid.columns - 1, static_cast<int>((px.px - plot.left) / cellPixels));
    const int r = std::min(grid.rows - 1, static_cast<int>((px.py - plot.top) / cellPixels));
    const std::size_t at = static_cast<std::size_t>(r) * grid.columns + c;
    double& cell = grid.hours[at];
    cell += hoursPerRow;
    ++grid.counts[at];
    grid.maxHours = std::max(grid.maxHours, cell);
  }
  return grid;
}

}  // namespace vaporin::chart
