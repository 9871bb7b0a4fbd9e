#include "chart/chart_range.h"

#include <algorithm>
#include <cmath>

namespace vaporin::chart {
namespace {

constexpr double kDryBulbStep = 5.0;  // degC, the widened edges are multiples

// A round humidity at or above `x`: the next multiple of 0.005 kg/kg' below
// 0.1, of 0.05 kg/kg' above.
double RoundHumidityUp(double x) {
  const double step = x < 0.1 ? 0.005 : 0.05;
  return std::ceil(x / step - 1e-9) * step;
}

// Moves [lo, hi] inside [lowest, highest] keeping its width where it fits.
void Keep(double& lo, double& hi, double lowest, double highest) {
  const double span = std::min(hi - lo, highest - lowest);
  if (lo < lowest) {
    lo = lowest;
    hi = lowest + span;
  }
  if (hi > highest) {
    hi = highest;
    lo = highest - span;
  }
}

}  // namespace

bool Showable(ChartPoint p) {
  return std::isfinite(p.db) && std::isfinite(p.x) && p.db >= kLowestDryBulb &&
         p.db <= kHighestDryBulb && p.x >= kLowestHumidity && p.x <= kHighestHumidity;
}

ChartRange WidenedToInclude(const ChartRange& range, ChartPoint p) {
  if (!Showable(p) || range.Contains(p)) return range;
  // A margin so that the mark and its label do not sit on the frame.
  const double dbMargin = 0.05 * range.DbSpan();
  const double xMargin = 0.05 * range.XSpan();
  ChartRange wider = range;
  if (p.db < range.dbMin)
    wider.dbMin =
        std::max(kLowestDryBulb, std::floor((p.db - dbMargin) / kDryBulbStep) * kDryBulbStep);
  if (p.db > range.dbMax)
    wider.dbMax =
        std::min(kHighestDryBulb, std::ceil((p.db + dbMargin) / kDryBulbStep) * kDryBulbStep);
  if (p.x > range.xMax) wider.xMax = std::min(kHighestHumidity, RoundHumidityUp(p.x + xMargin));
  if (p.x < range.xMin) wider.xMin = kLowestHumidity;
  return wider;
}

ChartRange Panned(const ChartRange& range, double ddb, double dx) {
  ChartRange moved = range;
  if (std::isfinite(ddb)) {
    moved.dbMin += ddb;
    moved.dbMax += ddb;
  }
  if (std::isfinite(dx)) {
    moved.xMin += dx;
    moved.xMax += dx;
  }
  Keep(moved.dbMin, moved.dbMax, kLowestDryBulb, kHighestDryBulb);
  Keep(moved.xMin, moved.xMax, kLowestHumidity, kHighestHumidity);
  return moved;
}

ChartRange Zoomed(const ChartRange& range, double factor, ChartPoint centre) {
  if (!std::isfinite(factor) || factor <= 0) return range;
  const double dbSpan =
      std::clamp(range.DbSpan() * factor, kNarrowestDryBulb, kHighestDryBulb - kLowestDryBulb);
  const double xSpan =
      std::clamp(range.XSpan() * factor, kNarrowestHumidity, kHighestHumidity - kLowestHumidity);
  // The centre keeps its share of each span.
  const double dbShare = std::clamp((centre.db - range.dbMin) / range.DbSpan(), 0.0, 1.0);
  const double xShare = std::clamp((centre.x - range.xMin) / range.XSpan(), 0.0, 1.0);
  ChartRange scaled;
  scaled.dbMin = centre.db - dbShare * dbSpan;
  scaled.dbMax = scaled.dbMin + dbSpan;
  scaled.xMin = centre.x - xShare * xSpan;
  scaled.xMax = scaled.xMin + xSpan;
  Keep(scaled.dbMin, scaled.dbMax, kLowestDryBulb, kHighestDryBulb);
  Keep(scaled.xMin, scaled.xMax, kLowestHumidity, kHighestHumidity);
  return scaled;
}

}  // namespace vaporin::chart
