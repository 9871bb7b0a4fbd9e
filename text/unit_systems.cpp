/*
 * Converts values between the engine's units and the conventional, SI and inch-pound units a user
 * reads, and gives the unit text and decimals for each quantity. The three tables share one index,
 * the quantity number, so finding a unit is a plain array access. ShownValue converts outwards and
 * leaves inch-pound work to InchPoundValue; EngineValueOf converts back, with EngineValueOfEntry
 * in front of it for typed text. Arithmetic done here in long double is narrowed by Once, which
 * throws when a finite result does not fit a double. The load and flow functions at the end share
 * that narrowing but use no table.
 */
#include "text/unit_systems.h"

#include <array>
#include <cmath>

#include "engine/arithmetic_error.h"
#include "engine/enthalpy_units.h"
#include "engine/quantity_table.h"
#include "engine/total_pressure.h"
#include "text/ascii_text.h"
#include "text/number_reading.h"

namespace vaporin::text {
namespace {

using Extended = long double;

// The row number is the quantity: QuantityIndex 0 to 5 first, then ShownExtra from 6. A row moved
// or inserted here must move in kIp too.
constexpr std::array<ShownUnit, kShownQuantities> kConventional = {{
    {"°C", "℃", 2},
    {"%", "%", 2},
    {"kg/kg'", "kg/kg'", 5},
    {"kcal/kg", "kcal/kg", 2},
    {"°C", "℃", 2},
    {"m3/kg", "m³/kg", 4},
    {"°C", "℃", 2},
    {"kPa", "kPa", 3},
    {"%", "%", 2},
    {"kg/m3", "kg/m³", 4},
    {"g/kg'", "g/kg'", 2},
}};

// SI differs from the conventional units in the enthalpy alone.
constexpr std::array<ShownUnit, kShownQuantities> kSi = [] {
  std::array<ShownUnit, kShownQuantities> si = kConventional;
  si[kH] = {"kJ/kg", "kJ/kg", kConventional[kH].decimals};
  return si;
}();

constexpr std::array<ShownUnit, kShownQuantities> kIp = {{
    {"°F", "℉", 2},
    {"%", "%", 2},
    {"lb/lb", "lb/lb", 5},
    {"Btu/lb", "Btu/lb", 2},
    {"°F", "℉", 2},
    {"ft3/lb", "ft³/lb", 3},
    {"°F", "℉", 2},
    {"psi", "psi", 4},
    {"%", "%", 2},
    {"lb/ft3", "lb/ft³", 5},
    {"gr/lb", "gr/lb", 2},
}};

bool IsTemperature(int q) { return q == kDB || q == kWB || q == kShownDewPoint; }

// Rounded to double once; a finite value past the double range is an
// overflow, as in the engine.
double Once(Extended v) {
  const double d = static_cast<double>(v);
  // An infinity or NaN that came in passes through; the throw is for a finite long double that
  // became infinite in the cast.
  if (std::isinf(d) && std::isfinite(v)) throw ArithmeticError("Floating point overflow");
  return d;
}

}  // namespace

std::optional<UnitSystem> UnitSystemNamed(std::string_view name) {
  name = TrimSpaces(name);
  for (UnitSystem s : {UnitSystem::kConventional, UnitSystem::kSI, UnitSystem::kIP}) {
    if (SameLetters(name, UnitSystemName(s))) return s;
  }
  return std::nullopt;
}

std::string_view UnitSystemName(UnitSystem system) {
  switch (system) {
    case UnitSystem::kConventional: return "conventional";
    case UnitSystem::kSI: return "si";
    case UnitSystem::kIP: return "ip";
  }
  return "conventional";
}

// `q` must lie in 0 to kShownQuantities - 1, as it indexes without a check. The reference is to a
// constant table, so it stays valid for the whole run.
const ShownUnit& UnitIn(UnitSystem system, int q) {
  const auto at = static_cast<std::size_t>(q);
  switch (system) {
    case UnitSystem::kSI: return kSi[at];
    case UnitSystem::kIP: return kIp[at];
    case UnitSystem::kConventional: break;
  }
  return kConventional[at];
}

double ShownValue(const MoistAirState& s, UnitSystem system, int q, double value) {
  if (!std::isfinite(value)) return value;
  // The record is read for this one case, H in SI; other quantities have the same number in SI as
  // in the engine's units.
  if (system == UnitSystem::kSI) return q == kH ? KilojoulesFromKcal(s, value) : value;
  if (system != UnitSystem::kIP) return value;
  return InchPoundValue(q, value);
}

double InchPoundValue(int q, double value) {
  if (!std::isfinite(value)) return value;
  const Extended v = value;
  if (IsTemperature(q)) return Once(v * 1.8L + 32);
  switch (q) {
    case kH: return Once(v * kBtuPerLbPerKcalPerKg + kBtuPerLbAtZeroCelsius);
    // Multiplying by kg per lb and dividing by m3 per ft3 scales by about 16.018: 0.85 m3/kg
    // becomes about 13.62 ft3/lb. Density below uses the reciprocal.
    case kV: return Once(v * kKgPerLb / kM3PerFt3);
    case kShownVapourPressure: return ValueOfMmHg(MmHgOfKPa(value), PressureUnit::kPsi);
    case kShownDensity: return Once(v * kM3PerFt3 / kKgPerLb);
    case kShownHumidityGrams: return Once(v / 1000 * kGrainsPerLb);
    default: return value;  // RH, X (lb/lb is kg/kg'), MU
  }
}

double EngineValueOf(const MoistAirState& s, UnitSystem system, int q, long double value) {
  if (system == UnitSystem::kSI) {
    return q == kH ? KcalFromKilojoules(s, Once(value)) : Once(value);
  }
  if (system != UnitSystem::kIP) return Once(value);
  if (IsTemperature(q)) return Once((value - 32) / 1.8L);
  switch (q) {
    case kH: return Once((value - kBtuPerLbAtZeroCelsius) / kBtuPerLbPerKcalPerKg);
    case kV: return Once(value * kM3PerFt3 / kKgPerLb);
    default: return Once(value);
  }
}

std::optional<double> EngineValueOfEntry(const MoistAirState& s, UnitSystem system, int q,
                                         std::string_view typed, std::string_view separator) {
  const std::optional<double> read = ReadNumber(typed, separator);
  if (!read) return std::nullopt;
  try {
    // ReadNumber decides whether the text is a number; the conversion then starts from the typed
    // digits, so no rounding to double comes before the unit change. An overflow becomes an empty
    // result like unreadable text.
    return EngineValueOf(s, system, q, EnteredExactly(typed, separator, *read));
  } catch (const ArithmeticError&) {
    return std::nullopt;
  }
}

double BtuPerHourOfKilowatts(double kilowatts) {
  if (!std::isfinite(kilowatts)) return kilowatts;
  return Once(Extended{kilowatts} * 1000 * 3600 / kJoulesPerBtu);
}

double TonsOfKilowatts(double kilowatts) {
  if (!std::isfinite(kilowatts)) return kilowatts;
  // Divides the unrounded Btu/h, not the result of BtuPerHourOfKilowatts, so there is one
  // rounding: about 3.517 kW is 1 ton.
  return Once(Extended{kilowatts} * 1000 * 3600 / kJoulesPerBtu / kBtuPerHourPerTon);
}

double PoundsOfKilograms(double kilograms) {
  if (!std::isfinite(kilograms)) return kilograms;
  return Once(Extended{kilograms} / kKgPerLb);
}

// Minutes per hour of a flow.
constexpr Extended kMinutesPerHour = 60;

double CfmOfCubicMetresPerHour(double cubicMetresPerHour) {
  if (!std::isfinite(cubicMetresPerHour)) return cubicMetresPerHour;
  return Once(Extended{cubicMetresPerHour} / kMinutesPerHour / kM3PerFt3);
}

double CubicMetresPerHourOfCfm(long double cfm) {
  if (!std::isfinite(cfm)) return static_cast<double>(cfm);
  return Once(cfm * kM3PerFt3 * kMinutesPerHour);
}

}  // namespace vaporin::text
