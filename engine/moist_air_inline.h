// Inline definitions of the rational moist-air relations declared in
// moist_air.h. Include moist_air.h, not this file.
//
// Every expression is evaluated in extended precision from the double
// arguments and the record's double constants, in the order written.
//
// Faults: with finite arguments (and constants) only a division can fault (by
// zero, or 0/0; the extended range leaves no room for overflow), and a fault
// always leaves a non-finite result, since no later operation turns an
// infinity or NaN finite again. So the normal path reads no flag; a
// non-finite result is evaluated once more out of line with the flags
// cleared, which throws ArithmeticError when that evaluation faults and
// otherwise hands back the non-finite value (which then came from a
// non-finite argument).
#pragma once

#include <cmath>

#include "moist_air.h"

namespace vaporin {
namespace detail {

inline Extended HumidityFromPressureFormula(const MoistAirState& s, double P, double pv) {
  return ((Extended(s.MolarMassWater) * pv) / s.MolarMassAir) / (Extended(P) - pv);
}
inline Extended EnthalpyFormula(const MoistAirState& s, double t, double X) {
  return ((Extended(s.CpVapour) * t + s.LatentHeat) * X) + (Extended(s.CpAir) * t);
}
inline Extended HumidityFromEnthalpyFormula(const MoistAirState& s, double H, double t) {
  return (Extended(H) - Extended(s.CpAir) * t) / (Extended(s.CpVapour) * t + s.LatentHeat);
}
inline Extended TemperatureFromEnthalpyFormula(const MoistAirState& s, double H, double X) {
  return (Extended(H) - Extended(s.LatentHeat) * X) / (Extended(s.CpVapour) * X + s.CpAir);
}
inline Extended SpecificVolumeFormula(const MoistAirState& s, double t, double X) {
  // (R_air + R_vapour X) T / p with p = Pressure / TechAtmMmHg * 1e4 kgf/m2.
  return ((((Extended(s.GasConstVapour) * X + s.GasConstAir) / s.Pressure) * s.TechAtmMmHg) *
          0.0001L) *
         (Extended(s.KelvinOffset) + t);
}
inline Extended TemperatureFromVolumeFormula(const MoistAirState& s, double V, double X) {
  return ((Extended(V) * s.Pressure) * 10000.0L) /
             ((Extended(s.GasConstVapour) * X + s.GasConstAir) * s.TechAtmMmHg) -
         s.KelvinOffset;
}

// The out-of-line re-evaluations with the flags checked (moist_air.cpp).
[[gnu::cold]] Extended RecheckHumidityFromPressure(const MoistAirState& s, double P, double pv);
[[gnu::cold]] Extended RecheckEnthalpyOf(const MoistAirState& s, double t, double X);
[[gnu::cold]] Extended RecheckHumidityFromEnthalpy(const MoistAirState& s, double H, double t);
[[gnu::cold]] Extended RecheckTemperatureFromEnthalpy(const MoistAirState& s, double H, double X);
[[gnu::cold]] Extended RecheckSpecificVolumeOf(const MoistAirState& s, double t, double X);
[[gnu::cold]] Extended RecheckTemperatureFromVolume(const MoistAirState& s, double V, double X);

}  // namespace detail

inline Extended HumidityFromPressure(const MoistAirState& s, double P, double pv) {
  const Extended r = detail::HumidityFromPressureFormula(s, P, pv);
  if (!std::isfinite(r)) [[unlikely]] return detail::RecheckHumidityFromPressure(s, P, pv);
  return r;
}

inline Extended EnthalpyOf(const MoistAirState& s, double t, double X) {
  const Extended r = detail::EnthalpyFormula(s, t, X);
  if (!std::isfinite(r)) [[unlikely]] return detail::RecheckEnthalpyOf(s, t, X);
  return r;
}

inline Extended HumidityFromEnthalpy(const MoistAirState& s, double H, double t) {
  const Extended r = detail::HumidityFromEnthalpyFormula(s, H, t);
  if (!std::isfinite(r)) [[unlikely]] return detail::RecheckHumidityFromEnthalpy(s, H, t);
  return r;
}

inline Extended TemperatureFromEnthalpy(const MoistAirState& s, double H, double X) {
  const Extended r = detail::TemperatureFromEnthalpyFormula(s, H, X);
  if (!std::isfinite(r)) [[unlikely]] return detail::RecheckTemperatureFromEnthalpy(s, H, X);
  return r;
}

inline Extended SpecificVolumeOf(const MoistAirState& s, double t, double X) {
  const Extended r = detail::SpecificVolumeFormula(s, t, X);
  if (!std::isfinite(r)) [[unlikely]] return detail::RecheckSpecificVolumeOf(s, t, X);
  return r;
}

inline Extended TemperatureFromVolume(const MoistAirState& s, double V, double X) {
  const Extended r = detail::TemperatureFromVolumeFormula(s, V, X);
  if (!std::isfinite(r)) [[unlikely]] return detail::RecheckTemperatureFromVolume(s, V, X);
  return r;
}

}  // namespace vaporin
