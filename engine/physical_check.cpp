#include "engine/physical_check.h"

#include "engine/arithmetic_error.h"
#include "engine/detail/scan_grid.h"

namespace vaporin {
namespace {

// Half a unit of the last shown decimal of each quantity: RH and the
// temperatures are shown with 2 decimals, X with 5 and V with 4, rounded half
// away from zero, so a value past these shows past the limit.
constexpr double kHalfPercent = 0.005;      // %, RH
constexpr double kHalfHumidity = 0.000005;  // kg/kg', X
constexpr double kHalfVolume = 0.00005;     // m3/kg, V
constexpr double kHalfKelvin = 0.005;       // degC, DB and WB

bool SaturatedWithinAScanStep(const MoistAirState& s) {
  try {
    return RelativeHumidityOf(s, s.DB, s.X - detail::kHumidityStep) < 100.0 + kHalfPercent ||
           RelativeHumidityOf(s, s.DB + detail::kTemperatureStep, s.X) < 100.0 + kHalfPercent;
  } catch (const ArithmeticError&) {
    return false;
  }
}

}  // namespace

unsigned NotPhysicalReasons(const MoistAirState& s) {
  unsigned reasons = 0;
  if (s.RH >= 100.0 + kHalfPercent) reasons |= kRelativeHumidityAbove100;
  if (s.X <= -kHalfHumidity) reasons |= kHumidityBelowZero;
  if (s.V < kHalfVolume) reasons |= kVolumeNotPositive;
  // Both shown with 2 decimals: a difference of a full unit is always seen.
  if (s.WB - s.DB >= 2 * kHalfKelvin) reasons |= kWetBulbAboveDryBulb;
  return reasons;
}

unsigned NotPhysicalReasons(const MoistAirState& s, SolveOutcome outcome) {
  unsigned reasons = NotPhysicalReasons(s);
  if (outcome == SolveOutcome::kFound && (reasons & kRelativeHumidityAbove100) != 0 &&
      SaturatedWithinAScanStep(s))
    reasons &= ~kRelativeHumidityAbove100;
  return reasons;
}

std::string_view NotPhysicalText(NotPhysicalReason reason) {
  switch (reason) {
    case kRelativeHumidityAbove100:
      return "相対湿度が 100 % を超えています";
    case kHumidityBelowZero:
      return "絶対湿度が負です";
    case kVolumeNotPositive:
      return "比容積が 0 以下です";
    case kWetBulbAboveDryBulb:
      return "湿球温度が乾球温度を超えています";
  }
  return {};
}

}  // namespace vaporin
