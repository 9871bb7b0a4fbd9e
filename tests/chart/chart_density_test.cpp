#include "chart/chart_density.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace vaporin::chart {
namespace {

// A canvas whose plot is 100 x 100 pixels over 0...10 degC and 0...0.010
// kg/kg', so a 10-pixel cell is 1 degC by 0.001 kg/kg'.
ChartFrame SquareFrame() {
  return ChartFrame(100 + kPlotMarginLeft + kPlotMarginRight, 100 + kPlotMarginTop + kPlotMarginBottom,
                    ChartRange{0.0, 10.0, 0.0, 0.010});
}

std::vector<std::size_t> AllRows(std::size_t n) {
  std::vector<std::size_t> rows(n);
  std::iota(rows.begin(), rows.end(), 0);
  return rows;
}

TEST(ChartDensity, EachCellHoldsTheHoursOfItsRows) {
  const ChartFrame frame = SquareFrame();
  ASSERT_DOUBLE_EQ(frame.Plot().width, 100);
  ASSERT_DOUBLE_EQ(frame.Plot().height, 100);
  const std::vector<DataPoint> points = {
      {.db = 0.5, .x = 0.0095},  // top-left cell
      {.db = 0.6, .x = 0.0091},  // the same cell
      {.db = 9.5, .x = 0.0005},  // bottom-right cell
      {.db = 20.0, .x = 0.005},  // off the range: not counted
      {.db = 5.5, .x = 0.0045},  // a middle cell, but left out of the rows
  };
  // Half-hourly rows: every row is worth 0.5 h.
  const DensityGrid grid = DensityOf(frame, points, {0, 1, 2, 3}, 0.5, 10);
  ASSERT_EQ(grid.columns, 10);
  ASSERT_EQ(grid.rows, 10);
  EXPECT_DOUBLE_EQ(grid.At(0, 0), 1.0);
  EXPECT_DOUBLE_EQ(grid.At(9, 9), 0.5);
  EXPECT_DOUBLE_EQ(grid.At(5, 5), 0.0);
  EXPECT_DOUBLE_EQ(grid.maxHours, 1.0);
  EXPECT_DOUBLE_EQ(std::accumulate(grid.hours.begin(), grid.hours.end(), 0.0), 1.5);
}

TEST(ChartDensity, TheHoursScaleWithTheLoggingInterval) {
  const ChartFrame frame = SquareFrame();
  const std::vector<DataPoint> points(6, DataPoint{.db = 3.2, .x = 0.0042});
  for (const double hoursPerRow : {1.0, 0.25, 1.0 / 60, 24.0}) {
    SCOPED_TRACE(hoursPerRow);
    const DensityGrid grid = DensityOf(frame, points, AllRows(points.size()), hoursPerRow, 10);
    EXPECT_DOUBLE_EQ(grid.At(3, 5), 6 * hoursPerRow);
    EXPECT_DOUBLE_EQ(grid.maxHours, 6 * hoursPerRow);
  }
}

TEST(ChartDensity, ARowOnTheFarEdgesFallsInTheLastCell) {
  const ChartFrame frame = SquareFrame();
  // Top-right corner: DB at the range's end, X at its top.
  const std::vector<DataPoint> points = {{.db = 10.0, .x = 0.010}, {.db = 10.0, .x = 0.0}};
  const DensityGrid grid = DensityOf(frame, points, AllRows(points.size()), 1.0, 10);
  EXPECT_DOUBLE_EQ(grid.At(9, 0), 1.0);
  EXPECT_DOUBLE_EQ(grid.At(9, 9), 1.0);
}

}  // namespace
}  // namespace vaporin::chart
