#include "chart/chart_clip.h"

#include <algorithm>
#include <cmath>

namespace vaporin::chart {
namespace {

// Liang-Barsky: the parameters t0 <= t1 of segment a-b inside `range`;
// false when no part of it is inside.
bool ClipSegment(ChartPoint a, ChartPoint b, const ChartRange& range, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const double d[2] = {b.db - a.db, b.x - a.x};
  const double p[4] = {-d[0], d[0], -d[1], d[1]};
  const double q[4] = {a.db - range.dbMin, range.dbMax - a.db, a.x - range.xMin, range.xMax - a.x};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  return true;
}

// The point at t of segment a-b, held inside `range` against the rounding
// of the interpolation (a crossing of an edge lies on it exactly).
ChartPoint At(ChartPoint a, ChartPoint b, double t, const ChartRange& range) {
  if (t == 0) return a;
  if (t == 1) return b;
  return {std::clamp(a.db + t * (b.db - a.db), range.dbMin, range.dbMax),
          std::clamp(a.x + t * (b.x - a.x), range.xMin, range.xMax)};
}

bool Finite(ChartPoint p) { return std::isfinite(p.db) && std::isfinite(p.x); }

}  // namespace

std::vector<Polyline> ClippedTo(const Polyline& line, const ChartRange& range) {
  std::vector<Polyline> parts;
  Polyline current;
  const auto finish = [&] {
    if (current.size() >= 2) parts.push_back(std::move(current));
    current.clear();
  };
  for (std::size_t i = 1; i < line.size(); ++i) {
    const ChartPoint a = line[i - 1];
    const ChartPoint b = line[i];
    double t0 = 0;
    double t1 = 1;
    if (!Finite(a) || !Finite(b) || !ClipSegment(a, b, range, t0, t1)) {
      finish();
      continue;
    }
    if (t0 > 0) finish();
    if (current.empty()) current.push_back(At(a, b, t0, range));
    current.push_back(At(a, b, t1, range));
    if (t1 < 1) finish();
  }
  finish();
  return parts;
}

}  // namespace vaporin::chart
