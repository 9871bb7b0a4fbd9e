#include "chart/chart_trail.h"

#include <algorithm>
#include <cmath>

namespace vaporin::chart {
namespace {

// The point where the line from the plot's centre to `p` leaves the plot.
PixelPoint OnEdge(const PixelRect& plot, PixelPoint p, double& dx, double& dy) {
  const double cx = plot.left + plot.width / 2;
  const double cy = plot.top + plot.height / 2;
  dx = p.px - cx;
  dy = p.py - cy;
  // The share of the way to `p` at which each edge pair is met.
  const double sx = dx == 0 ? INFINITY : (plot.width / 2) / std::abs(dx);
  const double sy = dy == 0 ? INFINITY : (plot.height / 2) / std::abs(dy);
  const double s = std::min({sx, sy, 1.0});
  const double length = std::hypot(dx, dy);
  dx /= length;
  dy /= length;
  return {cx + (p.px - cx) * s, cy + (p.py - cy) * s};
}

}  // namespace

PixelPoint TrailPlace(const ChartFrame& frame, ChartPoint p) {
  const PixelPoint at = frame.ToPixel(p);
  if (frame.Range().Contains(p)) return at;
  double dx = 0, dy = 0;
  return OnEdge(frame.Plot(), at, dx, dy);
}

std::vector<TrailMark> TrailMarks(const StateHistory& history, const ChartFrame& frame,
                                  double nearPixels) {
  std::vector<TrailMark> marks;
  for (const MarkedState& s : history.Trail()) {
    if (!std::isfinite(s.db) || !std::isfinite(s.x)) continue;
    TrailMark mark;
    mark.at = frame.ToPixel(s.Point());
    if (!std::isfinite(mark.at.px) || !std::isfinite(mark.at.py)) continue;
    mark.outside = !frame.Range().Contains(s.Point());
    if (mark.outside) mark.at = OnEdge(frame.Plot(), mark.at, mark.towardsX, mark.towardsY);
    const auto same = std::find_if(marks.begin(), marks.end(), [&](const TrailMark& m) {
      return m.outside == mark.outside &&
             std::hypot(m.at.px - mark.at.px, m.at.py - mark.at.py) <= nearPixels;
    });
    if (same != marks.end()) {
      same->numbers.push_back(s.number);
      same->warning = same->warning || s.Warning();
      continue;
    }
    mark.numbers.push_back(s.number);
    mark.warning = s.Warning();
    marks.push_back(mark);
  }
  return marks;
}

}  // namespace vaporin::chart
