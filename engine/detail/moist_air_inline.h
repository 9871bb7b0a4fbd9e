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
// One template, detail::CheckedRelation, does this for these six relations,
// the relative humidity and the psychrometer balance.
#pragma once

#include <cmath>

#include "engine/detail/fault_status.h"
#include "engine/moist_air.h"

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

// A relation evaluated from its formula: the value as it comes, and where it
// is not finite (a fault, or a non-finite argument) the re-check, out of line.
template <auto Formula, class... Args>
[[gnu::cold, gnu::noinline]] Extended RecheckRelation(const MoistAirState& s, Args... args) {
  return Recheck([&s](auto... a) { return Formula(s, a...); }, args...);
}
template <auto Formula, class... Args>
inline Extended CheckedRelation(const MoistAirState& s, Args... args) {
  const Extended r = Formula(s, args...);
  if (!std::isfinite(r)) [[unlikely]]
    return RecheckRelation<Formula>(s, args...);
  return r;
}

}  // namespace detail

inline Extended HumidityFromPressure(const MoistAirState& s, double P, double pv) {
  return detail::CheckedRelation<detail::HumidityFromPressureFormula>(s, P, pv);
}
inline Extended EnthalpyOf(const MoistAirState& s, double t, double X) {
  return detail::CheckedRelation<detail::EnthalpyFormula>(s, t, X);
}
inline Extended HumidityFromEnthalpy(const MoistAirState& s, double H, double t) {
  return detail::CheckedRelation<detail::HumidityFromEnthalpyFormula>(s, H, t);
}
inline Extended TemperatureFromEnthalpy(const MoistAirState& s, double H, double X) {
  return detail::CheckedRelation<detail::TemperatureFromEnthalpyFormula>(s, H, X);
}
inline Extended SpecificVolumeOf(const MoistAirState& s, double t, double X) {
  return detail::CheckedRelation<detail::SpecificVolumeFormula>(s, t, X);
}
inline Extended TemperatureFromVolume(const MoistAirState& s, double V, double X) {
  return detail::CheckedRelation<detail::TemperatureFromVolumeFormula>(s, V, X);
}

}  // namespace vaporin
