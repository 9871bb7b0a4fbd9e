// The two scan grids and the checked comparisons of their stop tests, shared
// by the plain scan and the fast ones. Internal to the engine.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/detail/fault_status.h"
#include "engine/detail/float_faults.h"
#include "engine/moist_air.h"

namespace vaporin::detail {

// Grid of the two scans. Doubles, like every stored value: the trial
// start + n * step is formed from these exact binary values.
inline constexpr double kHumidityStep = 0.000005;  // kg/kg'
inline constexpr double kTemperatureStep = 0.005;  // degC
inline constexpr double kPercent = 0.01;           // % to fraction

// Trials of each grid with the calculator's bounds: the first index whose
// value is not below the bound.
inline constexpr std::int32_t kHumidityTrials = 464788127;
inline constexpr std::int32_t kTemperatureTrials = 32000;

// Trial n of a scan: n exactly, times the step, plus the start, in extended
// precision; rounded once, when stored. With step > 0 every operation is
// monotone in n, so the trial value never decreases along the grid.
inline double TrialValue(double start, std::int32_t n, double step) {
  return static_cast<double>(static_cast<Extended>(n) * step + start);
}

// One scan: the member that runs over the grid, its start, step and bound.
struct ScanGrid {
  double MoistAirState::*member;
  double start;
  double step;
  double bound;
  // Trial 0 is the start itself; trial n is never formed from trial n - 1.
  double Value(std::int32_t n) const { return n == 0 ? start : TrialValue(start, n, step); }
};

inline ScanGrid HumidityGrid(const MoistAirState& s) {
  return {&MoistAirState::X, s.HumidityMin, kHumidityStep, s.HumidityMax};
}
inline ScanGrid DryBulbGrid(const MoistAirState& s) {
  return {&MoistAirState::DB, s.TempMin, kTemperatureStep, s.TempMax};
}

// A comparison with a not-a-number value is an invalid operation, never a
// reason to go on scanning.
inline void CheckOrdered(Extended computed, double entered) {
  if (std::isnan(computed) || std::isnan(entered)) ThrowInvalidOperation();
}
inline bool AtLeast(Extended computed, double entered) {
  CheckOrdered(computed, entered);
  return computed >= entered;
}
inline bool AtMost(Extended computed, double entered) {
  CheckOrdered(computed, entered);
  return computed <= entered;
}
inline bool Above(Extended computed, double entered) {
  CheckOrdered(computed, entered);
  return computed > entered;
}

// Absolute humidity of air at t [degC] and RH [%]: the saturation pressure
// times RH, then times the percent factor, passed on as a double.
inline Extended HumidityFromRelative(const MoistAirState& s, double t, double rh) {
  const double pv = ToDouble(SaturationPressure(s, t) * rh * kPercent);
  return HumidityFromPressure(s, s.Pressure, pv);
}

}  // namespace vaporin::detail
