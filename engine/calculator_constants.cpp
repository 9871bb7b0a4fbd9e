#include "engine/detail/calculator_constants.h"

#include <cstring>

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
      &MoistAirState::TempMax,        &MoistAirState::HumidityMin,
      &MoistAirState::HumidityMax,    &MoistAirState::WetBulbTolerance,
      &MoistAirState::MolarMassAir,   &MoistAirState::MolarMassWater,
      &MoistAirState::Pressure,
  };
  for (double MoistAirState::*m : constants) {
    if (!Same(s.*m, initial.*m)) return false;
  }
  return true;
}

}  // namespace vaporin::detail
