#include "engine/physical_check.h"

#include <cmath>

#include "engine/quantity_table.h"

namespace vaporin {
namespace {

std::int64_t Shown(int quantity, double value) {
  return ShownUnits(value, Quantity(quantity).decimals);
}

}  // namespace

unsigned NotPhysicalReasons(const MoistAirState& s) {
  unsigned reasons = 0;
  // 100 % in hundredths, as RH is shown.
  const std::int64_t hundredPercent = 100 * 100;
  static_assert(Quantity(kRH).decimals == 2, "RH is shown in hundredths");
  if (Shown(kRH, s.RH) > hundredPercent) reasons |= kRelativeHumidityAbove100;
  if (Shown(kRH, s.RH) < 0) reasons |= kRelativeHumidityBelowZero;
  if (Shown(kX, s.X) < 0) reasons |= kHumidityBelowZero;
  if (Shown(kV, s.V) <= 0 && !std::isnan(s.V)) reasons |= kVolumeNotPositive;
  // Both shown with 2 decimals: a difference of a full unit is always seen,
  // while one that rounding may make is not counted.
  if (s.WB - s.DB >= 2 * Quantity(kWB).halfUnit) reasons |= kWetBulbAboveDryBulb;
  return reasons;
}

}  // namespace vaporin
