/*
 * Converts process figures from the engine's units for display, and a typed volume flow back
 * again. Each function tests for the inch-pound system alone, so the conventional and SI systems
 * share the other branch, where no unit is converted. Value, decimals and unit come from separate
 * calls, so a caller must pass the same unit system to each or the figure and its label disagree.
 */
#include "process/figure_units.h"

namespace vaporin::process {

using text::UnitSystem;

double PowerIn(UnitSystem units, double kilowatts) {
  return units == UnitSystem::kIP ? text::BtuPerHourOfKilowatts(kilowatts) : kilowatts;
}

double MassFlowIn(UnitSystem units, double kgPerHour) {
  return units == UnitSystem::kIP ? text::PoundsOfKilograms(kgPerHour) : kgPerHour;
}

int PowerDecimalsIn(UnitSystem units) {
  return units == UnitSystem::kIP ? kBtuPerHourDecimals : kPowerDecimals;
}

int WaterDecimalsIn(UnitSystem units) {
  return units == UnitSystem::kIP ? kWaterPoundDecimals : kWaterDecimals;
}

int FlowDecimalsIn(UnitSystem units) {
  return units == UnitSystem::kIP ? kFlowPoundDecimals : kFlowDecimals;
}

std::string_view PowerUnitIn(UnitSystem units) { return units == UnitSystem::kIP ? "Btu/h" : "kW"; }

std::string_view MassFlowUnitIn(UnitSystem units) {
  return units == UnitSystem::kIP ? "lb/h" : "kg/h";
}

double VolumeFlowIn(UnitSystem units, double cubicMetresPerHour) {
  return units == UnitSystem::kIP ? text::CfmOfCubicMetresPerHour(cubicMetresPerHour)
                                  : cubicMetresPerHour;
}

int VolumeFlowDecimalsIn(UnitSystem units) {
  return units == UnitSystem::kIP ? kCfmDecimals : kVolumeFlowFigure.decimals;
}

std::string_view VolumeFlowUnitIn(UnitSystem units) {
  return units == UnitSystem::kIP ? "cfm" : kVolumeFlowFigure.plainUnit;
}

std::string_view VolumeFlowTypesetUnitIn(UnitSystem units) {
  return units == UnitSystem::kIP ? "cfm" : "m³/h";
}

// The typed number arrives as long double so that the cfm conversion starts from the extended
// value, not from one already rounded to double.
double VolumeFlowOfEntry(UnitSystem units, long double typed) {
  return units == UnitSystem::kIP ? text::CubicMetresPerHourOfCfm(typed)
                                  : static_cast<double>(typed);
}

}  // namespace vaporin::process
