// The saturation pressure and the psychrometer balance written plainly, step
// by step with the library's logarithm and power of ten, as the reference
// that the engine's faster evaluation must match to the last bit.
#pragma once

#include <cfloat>
#include <cmath>

#include "engine/moist_air.h"

namespace vaporin::test {

inline Extended PlainPower(double y) {
  const Extended r = exp10l(y);
  return r < Extended(DBL_MIN) ? 0.0L : r;
}
inline Extended PlainSaturationPressure(const MoistAirState& s, double t) {
  const double T = static_cast<double>(Extended(s.KelvinOffset) + t);
  const double a = static_cast<double>((10.7959L * t) / T);
  const double b =
      static_cast<double>(-5.02808L * logl(static_cast<double>(Extended(T) / s.KelvinOffset)));
  const double c = static_cast<double>(b / logl(10.0));
  const double y = static_cast<double>((-8.29692L * t) / s.KelvinOffset);
  const double d = static_cast<double>((1.0L - PlainPower(y)) * 0.000150474L);
  const double z = static_cast<double>((4.76955L * t) / T);
  const double e = static_cast<double>((PlainPower(z) - 1.0L) * 0.00042873L);
  const double x = static_cast<double>((((Extended(a) + c) + d) + e) + (-2.2195983L));
  return (PlainPower(x) * s.StdAtmMmHg) * 0.99922L;
}
inline Extended PlainDryBulb(const MoistAirState& s, double w, double X) {
  const double c = w > 0 ? s.CWater : s.CIce;
  const double r =
      w > 0 ? s.LatentHeat : static_cast<double>(Extended(s.LatentHeat) + s.FusionHeat);
  const double ps = static_cast<double>(PlainSaturationPressure(s, w));
  const double Xs = static_cast<double>(((Extended(s.MolarMassWater) * ps) / s.MolarMassAir) /
                                        (Extended(s.Pressure) - ps));
  const double A = static_cast<double>(Extended(s.CpVapour) * Xs + s.CpAir);
  const double dX = static_cast<double>(Extended(Xs) - X);
  const double B = static_cast<double>(Extended(s.CpVapour) * X + s.CpAir);
  return ((Extended(r) - Extended(c) * w) * dX + Extended(A) * w) / B;
}

}  // namespace vaporin::test
