#include "rows/column_units.h"

#include "text/number_reading.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/arithmetic_error.h"
#include "engine/enthalpy_units.h"
#include "rows/extra_quantities.h"
#include "text/ascii_text.h"
#include "text/number_reading.h"
#include "text/unit_systems.h"

namespace vaporin::rows {
namespace {

using Extended = long double;

struct Spelling {
  int quantity;  // -1: DB, WB and DP, the temperatures
  std::string_view text;
  Unit unit;
};

constexpr Spelling kSpellings[] = {
    {-1, "°C", Unit::kCelsius},    {-1, "℃", Unit::kCelsius},     {-1, "C", Unit::kCelsius},
    {-1, "K", Unit::kKelvin},      {-1, "°F", Unit::kFahrenheit}, {-1, "F", Unit::kFahrenheit},
    {kRH, "%", Unit::kPercent},    {kX, "kg/kg", Unit::kKgPerKg}, {kX, "kg/kg'", Unit::kKgPerKg},
    {kX, "g/kg", Unit::kGramPerKg}, {kX, "g/kg'", Unit::kGramPerKg},
    {kH, "kcal/kg", Unit::kKcalPerKg}, {kH, "kJ/kg", Unit::kKjPerKg},
    {kH, "Btu/lb", Unit::kBtuPerLb},   {kV, "m3/kg", Unit::kM3PerKg},
    {kV, "m³/kg", Unit::kM3PerKg},      {kV, "ft3/lb", Unit::kFt3PerLb},
};

bool Applies(const Spelling& s, int quantity) {
  const bool temperature = quantity == kDB || quantity == kWB || quantity == kDewPointEntry;
  return s.quantity == quantity || (s.quantity == -1 && temperature);
}

// Exact by definition: 1 Btu/lb = 1.8 kcal/kg (IT), 1 ft = 0.3048 m, 1 lb =
// 0.45359237 kg; dry air at 0 °C holds 0.240 Btu/(lb·°F) × 32 °F = 7.68
// Btu/lb above the inch-pound reference.
using text::kBtuPerLbAtZeroCelsius;
using text::kKgPerLb;
using text::kM3PerFt3;
constexpr Extended kZeroCelsiusInKelvin = 273.15L;

double Rounded(Extended value, double entered) {
  const double rounded = static_cast<double>(value);
  if (std::isinf(rounded) && !std::isinf(entered)) throw ArithmeticError("Floating point overflow");
  return rounded;
}

}  // namespace

std::optional<Unit> UnitNamed(int quantity, std::string_view text) {
  text = text::TrimSpaces(text);
  for (const Spelling& s : kSpellings) {
    if (!Applies(s, quantity)) continue;
    if (text::SameLetters(text, s.text)) return s.unit;
  }
  return std::nullopt;
}

std::string UnitsUnderstood(int quantity) {
  std::string list;
  for (const Spelling& s : kSpellings) {
    if (!Applies(s, quantity)) continue;
    if (!list.empty()) list += ", ";
    list += s.text;
  }
  return list;
}

Converted ToCalculatorUnit(Extended entered, Unit unit) {
  const double read = static_cast<double>(entered);
  switch (unit) {
    case Unit::kKelvin:
      return {Rounded(entered - kZeroCelsiusInKelvin, read), Unit::kCelsius};
    case Unit::kFahrenheit:
      return {Rounded((entered - 32) / 1.8L, read), Unit::kCelsius};
    case Unit::kGramPerKg:
      return {Rounded(entered / 1000, read), Unit::kKgPerKg};
    case Unit::kBtuPerLb:
      // Straight to the engine's kcal/kg (1.8 Btu/lb each), rounded once, as
      // text::EngineValueOf converts a typed IP enthalpy.
      return {Rounded((entered - kBtuPerLbAtZeroCelsius) / text::kBtuPerLbPerKcalPerKg, read),
              Unit::kKcalPerKg};
    case Unit::kFt3PerLb:
      return {Rounded(entered * kM3PerFt3 / kKgPerLb, read), Unit::kM3PerKg};
    default:
      return {read, unit};
  }
}

double EngineValue(const MoistAirState& initialized, int quantity, double value, Unit unit,
                   bool si) {
  if (quantity == kH && (unit == Unit::kKjPerKg || (unit == Unit::kRunDefault && si))) {
    return KcalFromKilojoules(initialized, value);
  }
  return value;
}

}  // namespace vaporin::rows
