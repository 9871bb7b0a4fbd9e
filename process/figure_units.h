// The figures of a process (loads, flows of air and water, the temperatures
// of its settings) as a unit system shows them: the engine's kW, kg/h, m3/h
// and degC in the conventional and SI systems; Btu/h (a total also in tons),
// lb/h, cfm and degF in the inch-pound one. Every surface that shows a
// process, its table and its messages, takes its units and decimals here.
#pragma once

#include <string_view>

#include "engine/quantity_table.h"
#include "text/unit_systems.h"

namespace vaporin::process {

// Figures shown with the quantity table's decimals (kW, kcal/h, SHR, kg/h
// of water and of air) unless the digits are full.
inline constexpr int kPowerDecimals = kPowerFigure.decimals;
inline constexpr int kKcalDecimals = kHeatFlowFigure.decimals;
inline constexpr int kRatioDecimals = kRatioFigure.decimals;
inline constexpr int kWaterDecimals = kWaterFigure.decimals;
inline constexpr int kFlowDecimals = kFlowFigure.decimals;
// In IP: Btu/h, tons, lb/h of water and of air, cfm, as finely as the
// figures above (1 W is 3.4 Btu/h; 0.001 kg/h is 0.0022 lb/h; 0.1 m3/h is
// 0.059 cfm).
inline constexpr int kBtuPerHourDecimals = 0;
inline constexpr int kTonDecimals = 4;
inline constexpr int kWaterPoundDecimals = kWaterDecimals;
inline constexpr int kFlowPoundDecimals = kFlowDecimals;
inline constexpr int kCfmDecimals = 2;

// A power [kW] and a mass flow [kg/h] as `units` shows them (Btu/h and lb/h
// in IP), their decimals and their units as column names spell them.
double PowerIn(text::UnitSystem units, double kilowatts);
double MassFlowIn(text::UnitSystem units, double kgPerHour);
int PowerDecimalsIn(text::UnitSystem units);
int WaterDecimalsIn(text::UnitSystem units);
int FlowDecimalsIn(text::UnitSystem units);
std::string_view PowerUnitIn(text::UnitSystem units);     // "kW", "Btu/h"
std::string_view MassFlowUnitIn(text::UnitSystem units);  // "kg/h", "lb/h"

// A volume flow of air [m3/h] as `units` shows it (cfm in IP), its decimals
// and unit; and a typed one back to m3/h.
double VolumeFlowIn(text::UnitSystem units, double cubicMetresPerHour);
int VolumeFlowDecimalsIn(text::UnitSystem units);
std::string_view VolumeFlowUnitIn(text::UnitSystem units);         // "m3/h", "cfm"
std::string_view VolumeFlowTypesetUnitIn(text::UnitSystem units);  // "m³/h", "cfm"
double VolumeFlowOfEntry(text::UnitSystem units, long double typed);

}  // namespace vaporin::process
