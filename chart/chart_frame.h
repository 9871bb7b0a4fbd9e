// Where the chart sits on a canvas and how its points map to pixels: dry-bulb
// temperature to the right, absolute humidity upwards, the humidity scale
// along the right edge and the temperature scale along the bottom.
#pragma once

#include "chart/chart_range.h"

namespace vaporin::chart {

struct PixelPoint {
  double px = 0;
  double py = 0;
};

struct PixelRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
  bool Contains(PixelPoint p) const {
    return p.px >= left && p.px <= right() && p.py >= top && p.py <= bottom();
  }
};

// Room around the plot, in pixels: the title above, the temperature scale
// below, the humidity scale at the right.
inline constexpr double kPlotMarginLeft = 16;
inline constexpr double kPlotMarginTop = 30;
inline constexpr double kPlotMarginRight = 74;
inline constexpr double kPlotMarginBottom = 44;

class ChartFrame {
 public:
  // The plot on a canvas of `width` x `height` pixels, showing `range`.
  ChartFrame(double width, double height, const ChartRange& range);

  const PixelRect& Plot() const { return plot_; }
  const ChartRange& Range() const { return range_; }

  PixelPoint ToPixel(ChartPoint p) const;
  ChartPoint FromPixel(PixelPoint p) const;
  // Chart units per pixel along each axis.
  double DryBulbPerPixel() const { return range_.DbSpan() / plot_.width; }
  double HumidityPerPixel() const { return range_.XSpan() / plot_.height; }

 private:
  ChartRange range_;
  PixelRect plot_;
};

}  // namespace vaporin::chart
