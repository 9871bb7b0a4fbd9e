// The three unit systems a user reads states in, and the conversion of the
// engine's values into each. The engine keeps its own units (degC, %,
// kg/kg', kcal/kg, m3/kg, mmHg); every surface converts at its edge, here.
//  - conventional: the engine's own units, H in kcal/kg;
//  - SI: the same with H in kJ/kg (converted as the window converts);
//  - IP (inch-pound): temperatures in degF, humidity ratio in lb/lb (the
//    same ratio as kg/kg'), enthalpy in Btu/lb from dry air at 0 degF and
//    liquid water at 32 degF (the datum of inch-pound charts and tables),
//    specific volume in ft3/lb.
// For the calculator's constants (cpa 0.24 kcal/(kg K)) the IP enthalpy is
// exactly h = 1.8 H + 0.24 * 32 Btu/lb with H in kcal/kg: 1 kcal/kg is 1.8
// Btu/lb, and moving the dry-air datum from 0 degC to 0 degF adds 0.24 Btu/lb
// per degF over 32 degF; the water datum (0 degC = 32 degF) stays.
#pragma once

#include <optional>
#include <string_view>

#include "engine/moist_air.h"

namespace vaporin::text {

enum class UnitSystem { kConventional, kSI, kIP };

// "conventional", "si", "ip" (ASCII letter case ignored); nothing else.
std::optional<UnitSystem> UnitSystemNamed(std::string_view name);
std::string_view UnitSystemName(UnitSystem system);

// The quantities shown besides the six (QuantityIndex 0 to 5) in a unit
// system: the extras of a batch or a details line.
enum ShownExtra : int {
  kShownDewPoint = 6,       // degC / degF
  kShownVapourPressure,     // kPa / psi
  kShownSaturationDegree,   // %
  kShownDensity,            // kg/m3 / lb/ft3
  kShownHumidityGrams,      // g/kg' / gr/lb
  kShownQuantities          // how many there are
};

struct ShownUnit {
  std::string_view plain;    // "°F", "ft3/lb": files and the command line
  std::string_view typeset;  // "℉", "ft³/lb": the window and the chart
  int decimals;              // shown decimals in this unit
};

// The unit and shown decimals of quantity `q` (QuantityIndex, or a
// ShownExtra) in `system`. Conventional and SI give the quantity table's
// decimals; IP gives what each quantity needs in its own unit to resolve
// as finely as the conventional digits: DB, WB, DP 0.01 degF; W 0.00001
// lb/lb; h 0.01 Btu/lb; v 0.001 ft3/lb; p 0.0001 psi; rho 0.00001 lb/ft3;
// W 0.01 gr/lb.
const ShownUnit& UnitIn(UnitSystem system, int q);

// `value` of quantity `q` in the engine's unit (H in kcal/kg; PV in kPa,
// rho in kg/m3, XG in g/kg' as the extras give them) in `system`'s unit,
// computed in extended precision and rounded to double once. `s` is a record
// InitializeMoistAir filled (its KJPerKcal converts H to SI). A NaN or an
// infinity passes as it is.
double ShownValue(const MoistAirState& s, UnitSystem system, int q, double value);

// ShownValue in the IP system, which needs no record: `value` of quantity
// `q` in the engine's unit (H in kcal/kg) in its inch-pound unit.
double InchPoundValue(int q, double value);

// The inverse for an entered value: `value` of quantity `q` (one of the six)
// in `system`'s unit to the engine's (H in kcal/kg), in extended precision.
// Throws ArithmeticError where the result leaves the double range.
double EngineValueOf(const MoistAirState& s, UnitSystem system, int q, long double value);

// A typed entry of quantity `q` (one of the six) in `system`'s unit, read
// with `separator` as the decimal point into the engine's unit from the
// digits typed (EnteredExactly: 77 degF is exactly 25 degC); none when it is
// no number or its value leaves the double range. Every surface that reads a
// typed state value reads it here.
std::optional<double> EngineValueOfEntry(const MoistAirState& s, UnitSystem system, int q,
                                         std::string_view typed, std::string_view separator);

// Exact factors of the inch-pound units.
inline constexpr long double kKgPerLb = 0.45359237L;            // kg per lb
inline constexpr long double kM3PerFt3 = 0.3048L * 0.3048L * 0.3048L;  // m3 per ft3
inline constexpr long double kBtuPerLbPerKcalPerKg = 1.8L;      // Btu/lb per kcal/kg (IT)
inline constexpr long double kBtuPerLbAtZeroCelsius = 7.68L;    // dry air from 0 to 32 degF
inline constexpr long double kGrainsPerLb = 7000.0L;            // gr per lb
// The international-table Btu, 1055.05585262 J; a ton of refrigeration is
// 12,000 Btu/h.
inline constexpr long double kJoulesPerBtu = 1055.05585262L;    // J per Btu (IT)
inline constexpr long double kBtuPerHourPerTon = 12000.0L;      // Btu/h per ton

// Loads and flows of an air-handling step in inch-pound units, computed in
// extended precision and rounded once: kW to Btu/h and to tons of
// refrigeration, kg/h to lb/h. A NaN passes as it is.
double BtuPerHourOfKilowatts(double kilowatts);
double TonsOfKilowatts(double kilowatts);
double PoundsOfKilograms(double kilograms);

// Volume flows of air: m3/h and cubic feet per minute (cfm), the inch-pound
// unit of air flow (1 cfm = 0.3048^3 m3 * 60 /h, about 1.699 m3/h), in
// extended precision and rounded once. The m3/h of a typed cfm start from
// its digits, as EngineValueOf does. A NaN passes as it is.
double CfmOfCubicMetresPerHour(double cubicMetresPerHour);
double CubicMetresPerHourOfCfm(long double cfm);

}  // namespace vaporin::text
