#include "engine/detail/calculator_constants.h"

#include <cstring>

#include "engine/total_pressure.h"

namespace vaporin::detail {
namespace {

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

bool HasCalculatorConstants(const MoistAirState& s) {
  static const MoistAirState initial = [] {
    MoistAirState r{};
    InitializeMoistAir(r);
    return r;
  }();
  double MoistAirState::*const constants[] = {
      &MoistAirState::KelvinOffset,   &MoistAirState::CpAir,
      &MoistAirState::CpVapour,       &MoistAirState::CWater,
      &MoistAirState::CIce,           &MoistAirState::LatentHeat,
      &MoistAirState::FusionHeat,     &MoistAirState::GasConstAir,
      &MoistAirState::GasConstVapour, &MoistAirState::TechAtmMmHg,
      &MoistAirState::KJPerKcal,      &MoistAirState::TempMin,
      &MoistAirState::HumidityMin,    &MoistAirState::WetBulbTolerance,
      &MoistAirState::MolarMassAir,   &MoistAirState::MolarMassWater,
      &MoistAirState::StdAtmMmHg,
  };
  for (double MoistAirState::*m : constants) {
    if (!Same(s.*m, initial.*m)) return false;
  }
  // The total pressure and the two bounds that follow from it.
  if (Same(s.Pressure, initial.Pressure)) {
    return Same(s.TempMax, initial.TempMax) && Same(s.HumidityMax, initial.HumidityMax);
  }
  if (!IsSupportedPressure(s.Pressure)) return false;
  // The bounds of the last other pressure seen on this thread: a batch or a
  // window solves many states at one pressure.
  thread_local MoistAirState atPressure{};
  if (!Same(atPressure.Pressure, s.Pressure)) InitializeMoistAir(atPressure, s.Pressure);
  return Same(s.TempMax, atPressure.TempMax) && Same(s.HumidityMax, atPressure.HumidityMax);
}

}  // namespace vaporin::detail
