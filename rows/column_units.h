// The units a column header may give its values, and their conversion to the
// units the calculator enters: °C, %, kg/kg', kcal/kg (or kJ/kg with SI
// units), m3/kg.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/moist_air.h"
#include "text/number_reading.h"

namespace vaporin::rows {

enum class Unit {
  kRunDefault,  // none given: the run's own unit (H in kJ/kg with SI units)
  kCelsius,
  kKelvin,
  kFahrenheit,
  kPercent,
  kKgPerKg,
  kGramPerKg,
  kKcalPerKg,
  kKjPerKg,
  kBtuPerLb,  // from dry air at 0 °F, the reference of inch-pound charts
  kM3PerKg,
  kFt3PerLb,
};

// The unit `text` names for quantity `quantity` (spaces around it and ASCII
// letter case ignored); nullopt for a unit the quantity cannot have.
std::optional<Unit> UnitNamed(int quantity, std::string_view text);

// The spellings UnitNamed understands for `quantity`, for messages:
// "°C, ℃, C, K, °F, F".
std::string UnitsUnderstood(int quantity);

// The number a cell holds, in extended precision (text/number_reading.h).
using text::EnteredExactly;
using text::EnteredExactlyInFull;

// `entered` in `unit` converted to the calculator's own unit for the
// quantity, computed in extended precision and rounded to double once:
// temperatures to °C, g/kg to kg/kg', ft3/lb to m3/kg, Btu/lb to kcal/kg (the
// engine's own, as text::EngineValueOf converts a typed IP value). Any other unit passes unchanged. Throws ArithmeticError
// where the result leaves the double range.
struct Converted {
  double value;
  Unit unit;
};
Converted ToCalculatorUnit(long double entered, Unit unit);

// `value` in `unit` (°C, %, kg/kg', kcal/kg or kJ/kg, m3/kg, or the run's
// default) as the engine takes quantity `quantity`: H in kcal/kg, converted
// as the window converts; `si` says that kRunDefault means kJ/kg for H.
double EngineValue(const MoistAirState& initialized, int quantity, double value, Unit unit,
                   bool si);

}  // namespace vaporin::rows
