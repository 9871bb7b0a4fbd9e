#include "engine/air_properties.h"

#include <cmath>
#include <limits>

#include "engine/arithmetic_error.h"
#include "engine/dew_point.h"

namespace vaporin {
namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

double VapourPressureOf(const MoistAirState& s, double X) {
  const Extended m = Extended(s.MolarMassWater) / s.MolarMassAir + X;
  if (m == 0.0L) return kNaN;
  return static_cast<double>((Extended(s.Pressure) * X) / m);
}

double DegreeOfSaturationOf(const MoistAirState& s, double t, double X) {
  if (!(t > -s.KelvinOffset) || std::isnan(X)) return kNaN;
  try {
    if (!(static_cast<double>(SaturationPressure(s, t)) < s.Pressure)) return kNaN;
    const double xs = HumidityOfDewPoint(s, t);
    if (!(xs > 0.0)) return kNaN;
    return static_cast<double>((Extended(X) * 100.0L) / xs);
  } catch (const ArithmeticError&) {
    return kNaN;  // a saturation pressure past the double range
  }
}

double DensityOf(double V, double X) {
  if (V == 0.0) return kNaN;
  return static_cast<double>((1.0L + X) / V);
}

double GramsPerKilogram(double X) { return static_cast<double>(Extended(X) * 1000.0L); }

}  // namespace vaporin
