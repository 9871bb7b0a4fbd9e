// A density map of many rows: the hours of the rows that fall in each cell
// of a grid over the plot, for a chart that would be a blot of points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/chart_zone_stats.h"

namespace vaporin::chart {

struct DensityGrid {
  int columns = 0;
  int rows = 0;
  double cellPixels = 1;      // side of a cell
  std::vector<double> hours;        // row-major from the plot's top left
  std::vector<std::uint32_t> counts;  // the data rows in each cell, the same way
  double maxHours = 0;
  double At(int column, int row) const { return hours[static_cast<std::size_t>(row) * columns + column]; }
  std::uint32_t RowsAt(int column, int row) const {
    return counts[static_cast<std::size_t>(row) * columns + column];
  }
};

// The grid of square cells of `cellPixels` over the plot of `frame`; rows
// outside the range on show are not counted.
DensityGrid DensityOf(const ChartFrame& frame, const std::vector<DataPoint>& points,
                      const std::vector<std::size_t>& rows, double hoursPerRow, double cellPixels);

}  // namespace vaporin::chart
