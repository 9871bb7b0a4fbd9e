// The ranges a step's settings must lie within, and the numbers of the
// process's messages. Beyond these ranges a setting is no air-handling
// plant's, and its arithmetic would leave the double range (a power of
// 1e300 kW, a flow of 1e-300 kg/h divided by) instead of naming the fault.
#pragma once

#include <string>
#include <string_view>

#include "engine/moist_air.h"
#include "engine/quantity_table.h"
#include "text/unit_systems.h"

namespace vaporin::process {

// What a setting measures, for its value in another unit system.
enum class Measure { kNone, kPower, kMassFlow, kVolumeFlow, kTemperature };

struct SettingRange {
  double min;
  double max;
  bool minIncluded;  // false: the range is above min ("0 < f ≤ 1")
  int decimals;      // the shown decimals of the setting's quantity
  std::string_view unit;
  Measure measure = Measure::kNone;
};

// Shares: a bypass factor, a saturation efficiency, an effectiveness.
inline constexpr SettingRange kShareRange = {0, 1, true, kRatioFigure.decimals, ""};
// A mix's share of the entering stream: 0 would leave none of it.
inline constexpr SettingRange kFractionRange = {0, 1, false, kRatioFigure.decimals, ""};
// Heating (> 0) or cooling (< 0): 100 MW, far past any air handler's coil.
inline constexpr SettingRange kPowerRange = {-1e5, 1e5, true, kPowerFigure.decimals, "kW",
                                             Measure::kPower};
// Flows of dry air [kg/h] (or volume flows, m3/h): from the last shown
// decimal of a flow to 10 million kg/h (2,800 kg/s).
inline constexpr SettingRange kMassFlowRange = {0.1, 1e7, true, kFlowFigure.decimals, "kg/h",
                                                Measure::kMassFlow};
inline constexpr SettingRange kVolumeFlowRange = {0.1, 1e7, true, kVolumeFlowFigure.decimals,
                                                  "m3/h", Measure::kVolumeFlow};
// The steam of a steam humidifier [degC].
inline constexpr SettingRange kSteamTemperatureRange = {0, 200, true, Quantity(kDB).decimals, "°C",
                                                        Measure::kTemperature};

bool Holds(const SettingRange& range, double value);

// "0 … 1", "0 < f ≤ 1", "−100,000 … 100,000 kW": the bounds without
// trailing zeros, thousands grouped, in `units` ("32 … 392 °F").
std::string RangeText(const SettingRange& range,
                      text::UnitSystem units = text::UnitSystem::kConventional);

// A number of a message in its quantity's shown rounding, with its unit when
// it has one: "12.50 °C", "1.500", "1E300 kW".
std::string ShownNumber(double value, int decimals, std::string_view unit = {});
// A value of quantity `quantity` (QuantityIndex, or a text::ShownExtra; H in
// kcal/kg) so, in `units`: "12.00 °C", "53.60 °F". `s` is a record
// InitializeMoistAir filled.
std::string QuantityText(const MoistAirState& s, double value, int quantity,
                         text::UnitSystem units);
// A value of what `range` measures (in the engine's unit: kW, kg/h, m3/h,
// degC) in `units`, with the unit: "-10.000 kW", "-34121 Btu/h".
std::string SettingText(const SettingRange& range, double value,
                        text::UnitSystem units = text::UnitSystem::kConventional);

// "<what> <value> lies outside <range>" when `value` is outside `range`,
// both in `units`.
std::string OutsideText(const SettingRange& range, std::string_view what, double value,
                        text::UnitSystem units = text::UnitSystem::kConventional);

}  // namespace vaporin::process
