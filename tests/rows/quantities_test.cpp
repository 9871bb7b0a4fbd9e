#include "rows/quantities.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/moist_air.h"
#include "rows/column_units.h"
#include "text/unit_systems.h"

namespace vaporin::rows {
namespace {

TEST(Quantities, NamesAndHeaders) {
  const struct {
    const char* text;
    std::optional<int> named;
    std::optional<int> header;
  } cases[] = {
      {"DB", 0, 0},          {"rh", 1, 1},        {"x", 2, 2},       {"H", 3, 3},
      {"Wb", 4, 4},          {"v", 5, 5},         {"DB[°C]", {}, 0}, {" rh (%) ", {}, 1},
      {"X [kg/kg']", {}, 2}, {"H[kJ/kg]", {}, 3}, {"DBX", {}, {}},   {"T", {}, 0},
      {"", {}, {}},          {"[°C]", {}, {}},    {"DB]", {}, {}},   {"DB[a][b]", {}, {}},
      {"ｄｂ", {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuantityNamed(c.text), c.named) << c.text;
    EXPECT_EQ(QuantityOfHeader(c.text), c.header) << c.text;
  }
}

// Names and units as files from loggers, spreadsheets and databases have them.
TEST(Quantities, HeaderNamesAndUnits) {
  const struct {
    const char* text;
    std::optional<int> quantity;
    const char* unit;
  } cases[] = {
      {"Temperature (°C)", 0, "°C"}, {"Tdb", 0, ""},          {"T", 0, ""},
      {"Temp", 0, ""},               {"dry_bulb", 0, ""},     {"temp_F", 0, "°F"},
      {"Air temp [K]", 0, "K"},      {"RH (%)", 1, "%"},      {"Humidity", 1, ""},
      {"rh_pct", 1, "%"},            {"RH%", 1, "%"},         {"Relative-Humidity", 1, ""},
      {"Humidity ratio (g/kg)", 2, "g/kg"}, {"W", 2, ""},     {"Enthalpy[Btu/lb]", 3, "Btu/lb"},
      {"Wet bulb", 4, ""},           {"Twb (°F)", 4, "°F"},   {"Specific volume", 5, ""},
      {"DB[°R]", 0, "°R"},           {"Time", {}, ""},
      {"note (x)", {}, ""},          {"x_pct", 2, "%"},       {"[°C]", {}, ""},
      // A logger's numbered channels, and the dew point (entry 6).
      {"Temp_1", 0, ""},             {"RH 2", 1, ""},         {"T3 (°F)", 0, "°F"},
      {"Hum_1", 1, ""},              {"Sensor_1", {}, ""},    {"_1", {}, ""},
      {"Dew point (°F)", 6, "°F"},   {"Dewpoint [°F]", 6, "°F"}, {"dew_point_C", 6, "°C"},
      {"DP", 6, ""},                 {"Tdp", 6, ""},
  };
  for (const auto& c : cases) {
    const HeaderName read = ReadHeaderName(c.text);
    EXPECT_EQ(read.quantity, c.quantity) << c.text;
    EXPECT_EQ(read.unit, c.unit) << c.text;
  }
}

TEST(Quantities, UnitsEachQuantityTakes) {
  const struct {
    int quantity;
    const char* text;
    std::optional<Unit> unit;
  } cases[] = {
      {0, "°C", Unit::kCelsius},   {4, " c ", Unit::kCelsius}, {0, "℃", Unit::kCelsius},
      {0, "k", Unit::kKelvin},     {4, "°F", Unit::kFahrenheit}, {1, "%", Unit::kPercent},
      {2, "kg/kg'", Unit::kKgPerKg}, {2, "G/KG", Unit::kGramPerKg}, {3, "kJ/kg", Unit::kKjPerKg},
      {3, "BTU/LB", Unit::kBtuPerLb}, {5, "m³/kg", Unit::kM3PerKg}, {5, "ft3/lb", Unit::kFt3PerLb},
      {0, "%", {}},                {1, "°C", {}},              {2, "kJ/kg", {}},
      {0, "°R", {}},               {0, "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(UnitNamed(c.quantity, c.text), c.unit) << c.text;
  EXPECT_EQ(UnitsUnderstood(0), "°C, ℃, C, K, °F, F");
  EXPECT_EQ(UnitsUnderstood(2), "kg/kg, kg/kg', g/kg, g/kg'");
  EXPECT_EQ(UnitsUnderstood(3), "kcal/kg, kJ/kg, Btu/lb");
}

TEST(Quantities, PairIsFormedLowerIndexFirst) {
  const struct {
    int a;
    double va;
    int b;
    double vb;
    std::int32_t code;
    double first;
    double second;
  } cases[] = {
      {0, 25, 1, 50, 1, 25, 50},  {1, 50, 0, 25, 1, 25, 50},      {5, 0.85, 4, 20, 45, 20, 0.85},
      {3, 12, 4, 17, 34, 12, 17}, {2, 0.01, 1, 50, 12, 50, 0.01},
  };
  for (const auto& c : cases) {
    const EnteredPair pair = FormPair(c.a, c.va, c.b, c.vb);
    EXPECT_EQ(pair.code, c.code);
    EXPECT_EQ(pair.first, c.first);
    EXPECT_EQ(pair.second, c.second);
  }
  // Units travel with their values.
  const EnteredPair pair = FormPair(4, 60, Unit::kFahrenheit, 2, 9, Unit::kGramPerKg);
  EXPECT_EQ(pair.code, 24);
  EXPECT_EQ(pair.firstUnit, Unit::kGramPerKg);
  EXPECT_EQ(pair.secondUnit, Unit::kFahrenheit);
  EXPECT_EQ(UnitOf(3, false), "kcal/kg");
  EXPECT_EQ(UnitOf(3, true), "kJ/kg");
  EXPECT_EQ(UnitOf(0, true), "°C");
}

}  // namespace
}  // namespace vaporin::rows

namespace vaporin::rows {
namespace {

// A cell under an IP header unit and a value typed in the IP system reach
// the engine as the same double: one conversion, rounded once.
TEST(Quantities, HeaderUnitsAndTypedInchPoundValuesAreOneConversion) {
  MoistAirState s{};
  InitializeMoistAir(s);
  const struct {
    int quantity;
    Unit unit;
  } units[] = {{kDB, Unit::kFahrenheit}, {kWB, Unit::kFahrenheit}, {kH, Unit::kBtuPerLb},
               {kV, Unit::kFt3PerLb}};
  for (const auto& u : units) {
    for (const char* text : {"77", "77.3", "29.29", "-40", "13.744", "0.1", "212", "1e-3"}) {
      const long double typed = std::strtold(text, nullptr);
      const Converted cell =
          ToCalculatorUnit(EnteredExactly(text, ".", std::strtod(text, nullptr)), u.unit);
      EXPECT_EQ(EngineValue(s, u.quantity, cell.value, cell.unit, false),
                text::EngineValueOf(s, text::UnitSystem::kIP, u.quantity, typed))
          << u.quantity << " " << text;
    }
  }
  // 77 degF is exactly 25 degC, 29.28 Btu/lb exactly 12 kcal/kg.
  EXPECT_EQ(ToCalculatorUnit(77.0L, Unit::kFahrenheit).value, 25.0);
  EXPECT_EQ(ToCalculatorUnit(29.28L, Unit::kBtuPerLb).value, 12.0);
}

}  // namespace
}  // namespace vaporin::rows
