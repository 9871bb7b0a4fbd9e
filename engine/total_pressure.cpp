#include "engine/total_pressure.h"

#include <cmath>

namespace vaporin {

using Extended = long double;

double MmHgOfKPa(double kPa) {
  return static_cast<double>((Extended(kPa) * kStdAtmMmHg) / kStdAtmKPa);
}

double KPaOfMmHg(double mmHg) {
  return static_cast<double>((Extended(mmHg) * kStdAtmKPa) / kStdAtmMmHg);
}

bool IsSupportedPressure(double mmHg) {
  static const double lowest = MmHgOfKPa(kLowestPressureKPa);
  static const double highest = MmHgOfKPa(kHighestPressureKPa);
  return mmHg >= lowest && mmHg <= highest;
}

double PressureAtAltitudeKPa(double metres) {
  // 2.25577e-5 per metre: the lapse rate over the sea-level temperature of
  // the standard atmosphere (0.0065 K/m / 288.15 K); 5.2559 = g M / (R L).
  const Extended base = 1.0L - 2.25577e-5L * metres;
  return static_cast<double>(kStdAtmKPa * std::pow(base, 5.2559L));
}

}  // namespace vaporin
