#include "chart/chart_frame.h"

#include <algorithm>

namespace vaporin::chart {

ChartFrame::ChartFrame(double width, double height, const ChartRange& range) : range_(range) {
  plot_.left = kPlotMarginLeft;
  plot_.top = kPlotMarginTop;
  // A canvas too small for the margins still gets a plot of one pixel, so
  // that no mapping divides by zero.
  plot_.width = std::max(1.0, width - kPlotMarginLeft - kPlotMarginRight);
  plot_.height = std::max(1.0, height - kPlotMarginTop - kPlotMarginBottom);
}

PixelPoint ChartFrame::ToPixel(ChartPoint p) const {
  return {plot_.left + (p.db - range_.dbMin) / range_.DbSpan() * plot_.width,
          plot_.bottom() - (p.x - range_.xMin) / range_.XSpan() * plot_.height};
}

ChartPoint ChartFrame::FromPixel(PixelPoint p) const {
  return {range_.dbMin + (p.px - plot_.left) / plot_.width * range_.DbSpan(),
          range_.xMin + (plot_.bottom() - p.py) / plot_.height * range_.XSpan()};
}

}  // namespace vaporin::chart
