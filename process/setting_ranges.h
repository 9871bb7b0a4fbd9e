// The ranges a step's settings must lie within, and the numbers of the
// process's messages. Beyond these ranges a setting is no air-handling
// plant's, and its arithmetic would leave the double range (a power of
// 1e300 kW, a flow of 1e-300 kg/h divided by) instead of naming the fault.
#pragma once

#include <string>
#include <string_view>

#include "engine/quantity_table.h"
#include "text/unit_systems.h"

namespace vaporin::process {

struct SettingRange {
  double min;
  double max;
  bool minIncluded;  // false: the range is above min ("0 < f ≤ 1")
  int decimals;      // the shown decimals of the setting's quantity
  std::string_view unit;
};

// Shares: a bypass factor, a saturation efficiency, an effectiveness.
inline constexpr SettingRange kShareRange = {0, 1, true, kRatioFigure.decimals, ""};
// A mix's share of the entering stream: 0 would leave none of it.
inline constexpr SettingRange kFractionRange = {0, 1, false, kRatioFigure.decimals, ""};
// Heating (> 0) or cooling (< 0): 100 MW, far past any air handler's coil.
inline constexpr SettingRange kPowerRange = {-1e5, 1e5, true, kPowerFigure.decimals, "kW"};
// Flows of dry air [kg/h] (or volume flows, m3/h): from the last shown
// decimal of a flow to 10 million kg/h (2,800 kg/s).
inline constexpr SettingRange kMassFlowRange = {0.1, 1e7, true, kFlowFigure.decimals, "kg/h"};
inline constexpr SettingRange kVolumeFlowRange = {0.1, 1e7, true, kVolumeFlowFigure.decimals,
                                                  "m3/h"};
// The same flows in inch-pound files: lb/h of dry air and ft3/min (cfm),
// with round bounds inside the ranges above (0.3 lb/h is 0.136 kg/h,
// 22,000,000 lb/h 9,979,032 kg/h; 0.1 cfm is 0.170 m3/h, 5,800,000 cfm
// 9,854,498 m3/h), so that a flow the file's range takes the steps take.
inline constexpr SettingRange kPoundFlowRange = {0.3, 2.2e7, true, kFlowFigure.decimals, "lb/h"};
inline constexpr SettingRange kCubicFootFlowRange = {0.1, 5.8e6, true,
                                                     kVolumeFlowFigure.decimals, "ft3/min"};
// The steam of a steam humidifier [degC].
inline constexpr SettingRange kSteamTemperatureRange = {0, 200, true, Quantity(kDB).decimals, "°C"};

bool Holds(const SettingRange& range, double value);

// "0 … 1", "0 < f ≤ 1", "−100,000 … 100,000 kW": the bounds without
// trailing zeros, thousands grouped.
std::string RangeText(const SettingRange& range);

// A number of a message in its quantity's shown rounding, with its unit when
// it has one: "12.50 °C", "1.500", "1E300 kW".
std::string ShownNumber(double value, int decimals, std::string_view unit = {});
// A value of quantity `quantity` (QuantityIndex, H in kcal/kg) so; with
// `units`, in that system's unit and decimals (IP: "75.20 °F"; the SI
// enthalpy as the conventional one, the only unit SI changes).
std::string QuantityText(double value, int quantity);
std::string QuantityText(double value, int quantity, text::UnitSystem units);

// "<what> <value> lies outside <range>" when `value` is outside `range`.
std::string OutsideText(const SettingRange& range, std::string_view what, double value);

}  // namespace vaporin::process
