// The supply envelope an air handler must keep: limits on the dry bulb
// [degC], the dew point [degC], the relative humidity [%] and the absolute
// humidity [kg/kg'], any of them open. The data-centre envelopes of ASHRAE
// TC 9.9 are limits of this kind (recommended: 18-27 degC, DP -9 to 15 degC,
// RH at most 60 %).
#pragma once

#include <limits>
#include <string>

#include "process/air_point.h"
#include "text/unit_systems.h"

namespace vaporin::modes {

inline constexpr double kOpen = std::numeric_limits<double>::quiet_NaN();

struct Envelope {
  std::string name;
  double dryBulbMin = kOpen, dryBulbMax = kOpen;  // degC
  double dewPointMin = kOpen, dewPointMax = kOpen;  // degC
  double relativeHumidityMin = kOpen, relativeHumidityMax = kOpen;  // %
  double humidityMin = kOpen, humidityMax = kOpen;  // kg/kg'
};

// An envelope turned into limits on the state's own members at one total
// pressure: the dew-point limits become the humidities of saturated air at
// those dew points (the engine's pair DB with RH 100 %), so that "dew point
// at most 15 degC" is "X at most the saturation humidity at 15 degC", the
// same test the engine's dew point would give, without solving a dew point
// an hour.
class EnvelopeTest {
 public:
  // `initialized`: a record at the total pressure of the states to test.
  // Throws ProcessError for a limit that is not a number in its range or a
  // lower limit above its upper one, its numbers in `units`.
  EnvelopeTest(const MoistAirState& initialized, const Envelope& envelope,
               text::UnitSystem units = text::UnitSystem::kConventional);

  bool Inside(const process::AirPoint& p) const;
  // Below the humidity the envelope asks (too dry), above it (too humid).
  bool TooDry(const process::AirPoint& p) const;
  bool TooHumid(const process::AirPoint& p) const;
  // The lowest absolute humidity [kg/kg'] the envelope takes at `dryBulb`,
  // 0 where it sets none: what a humidifier must reach.
  double HumidityFloorAt(double dryBulb) const;

  const Envelope& Limits() const { return envelope_; }

 private:
  Envelope envelope_;
  MoistAirState initialized_;
  double xMin_, xMax_;  // from the dew-point and humidity limits together
  text::UnitSystem units_;
};

}  // namespace vaporin::modes
