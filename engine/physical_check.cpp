#include "engine/physical_check.h"

#include <cmath>

#include "engine/quantity_table.h"

namespace vaporin {
namespace {

// Whether `value` shows above (`sign` +1) or below (-1) `limit` units of its
// last shown decimal. The shown text's rounding decides only within a unit
// of the limit; farther off the plain comparison gives the same answer at a
// fraction of the cost.
bool ShowsBeyond(int quantity, double value, std::int64_t limit, int sign) {
  const QuantityInfo& q = Quantity(quantity);
  const double unit = 2 * q.halfUnit;
  const double edge = static_cast<double>(limit) * unit;
  const double past = sign * (value - edge);
  if (std::isnan(value) || past <= -unit) return false;
  if (past >= unit) return true;
  const std::int64_t shown = ShownUnits(value, q.decimals);
  return sign > 0 ? shown > limit : shown < limit;
}

}  // namespace

unsigned NotPhysicalReasons(const MoistAirState& s) {
  unsigned reasons = 0;
  // 100 % in hundredths, as RH is shown.
  static_assert(Quantity(kRH).decimals == 2, "RH is shown in hundredths");
  if (ShowsBeyond(kRH, s.RH, 100 * 100, +1)) reasons |= kRelativeHumidityAbove100;
  if (ShowsBeyond(kRH, s.RH, 0, -1)) reasons |= kRelativeHumidityBelowZero;
  if (ShowsBeyond(kX, s.X, 0, -1)) reasons |= kHumidityBelowZero;
  // No volume: V shows as 0.0000 or less, that is not above 0.
  if (!std::isnan(s.V) && !ShowsBeyond(kV, s.V, 0, +1)) reasons |= kVolumeNotPositive;
  // Both shown with 2 decimals: a difference of a full unit is always seen,
  // while one that rounding may make is not counted.
  if (s.WB - s.DB >= 2 * Quantity(kWB).halfUnit) reasons |= kWetBulbAboveDryBulb;
  return reasons;
}

}  // namespace vaporin
