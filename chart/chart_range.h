// The part of the chart on show: dry-bulb temperature [degC] across,
// absolute humidity [kg/kg'] up. It starts at the usual room-air range,
// widens to take in a calculated state, and follows dragging and zooming,
// always inside the engine's temperature bounds.
#pragma once

namespace vaporin::chart {

struct ChartPoint {
  double db = 0;  // degC
  double x = 0;   // kg/kg'
};

struct ChartRange {
  double dbMin = -10.0;  // degC
  double dbMax = 50.0;   // degC
  double xMin = 0.0;     // kg/kg'
  double xMax = 0.030;   // kg/kg'

  double DbSpan() const { return dbMax - dbMin; }
  double XSpan() const { return xMax - xMin; }
  bool Contains(ChartPoint p) const {
    return p.db >= dbMin && p.db <= dbMax && p.x >= xMin && p.x <= xMax;
  }
  friend bool operator==(const ChartRange&, const ChartRange&) = default;
};

// The range the chart opens with and returns to on a reset.
inline constexpr ChartRange kDefaultRange{};

// The widest the chart goes: the engine's temperature bounds, and humidity
// from dry air up to 1 kg/kg' (saturated air at about 93 degC).
inline constexpr double kLowestDryBulb = -60.0;   // degC
inline constexpr double kHighestDryBulb = 100.0;  // degC
inline constexpr double kLowestHumidity = 0.0;    // kg/kg'
inline constexpr double kHighestHumidity = 1.0;   // kg/kg'
// The narrowest: zooming in stops here.
inline constexpr double kNarrowestDryBulb = 2.0;     // degC
inline constexpr double kNarrowestHumidity = 0.001;  // kg/kg'

// Whether `p` can be shown at all: finite and inside the widest range.
bool Showable(ChartPoint p);

// `range` widened, in steps of 5 degC and of a round humidity, so that `p`
// lies inside it with a margin. Unchanged when `p` is inside already or
// cannot be shown.
ChartRange WidenedToInclude(const ChartRange& range, ChartPoint p);

// `range` shifted by (ddb, dx), stopped at the widest range's edges with its
// spans kept.
ChartRange Panned(const ChartRange& range, double ddb, double dx);

// `range` scaled by `factor` (below 1 zooms in) about `centre`, which stays
// where it is on the chart; the spans stay between the narrowest and the
// widest.
ChartRange Zoomed(const ChartRange& range, double factor, ChartPoint centre);

}  // namespace vaporin::chart
