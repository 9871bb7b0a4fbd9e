#include "text/unit_systems.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/arithmetic_error.h"
#include "engine/enthalpy_units.h"
#include "engine/moist_air.h"
#include "engine/state_solver.h"
#include "engine/total_pressure.h"

namespace vaporin::text {
namespace {

// A record at 760 mmHg, as every surface starts.
MoistAirState Initialized() {
  MoistAirState s{};
  InitializeMoistAir(s, kStdAtmMmHg);
  return s;
}

TEST(UnitSystems, NamesReadBackAndNothingElse) {
  for (UnitSystem u : {UnitSystem::kConventional, UnitSystem::kSI, UnitSystem::kIP}) {
    EXPECT_EQ(UnitSystemNamed(UnitSystemName(u)), u);
  }
  EXPECT_EQ(UnitSystemNamed(" IP "), UnitSystem::kIP);
  EXPECT_EQ(UnitSystemNamed("SI"), UnitSystem::kSI);
  EXPECT_FALSE(UnitSystemNamed("imperial").has_value());
  EXPECT_FALSE(UnitSystemNamed("").has_value());
}

// Inch-pound values by the unit definitions, worked apart from the code.
TEST(UnitSystems, InchPoundValuesOfKnownPoints) {
  const MoistAirState s = Initialized();
  const struct {
    int q;
    double engine, ip;
  } cases[] = {
      {kDB, 25.0, 77.0},
      {kDB, -40.0, -40.0},
      {kDB, 100.0, 212.0},
      {kWB, 0.0, 32.0},
      {kShownDewPoint, -17.5, 0.5},
      {kX, 0.00987, 0.00987},
      {kRH, 50.0, 50.0},
      // 1 kcal/kg = 1.8 Btu/lb; 0 kcal/kg (dry air at 0 degC) is 7.68 Btu/lb.
      {kH, 0.0, 7.68},
      {kH, 12.0, 29.28},
      // 1 m3/kg = 16.018463373960138 ft3/lb.
      {kV, 1.0, 16.018463373960138},
      {kV, 0.858, 13.743841574857798},
      {kShownHumidityGrams, 10.0, 70.0},
      {kShownDensity, 1.2, 0.07491355269137353},
      {kShownVapourPressure, 6.894757293168, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "quantity " << c.q << " at " << c.engine);
    EXPECT_NEAR(ShownValue(s, UnitSystem::kIP, c.q, c.engine), c.ip, 2e-15 * std::fabs(c.ip) + 1e-15);
  }
  // Dry air at 0 degF has no enthalpy on the IP datum.
  const double zeroF = -160.0 / 9.0;
  EXPECT_NEAR(ShownValue(s, UnitSystem::kIP, kH, static_cast<double>(EnthalpyOf(s, zeroF, 0.0))), 0.0,
              1e-12);
}

// A state at 25 degC and 50 % against the inch-pound relations of the usual
// psychrometric references (h = 0.240 t + W (1061 + 0.444 t) Btu/lb, v =
// 0.370486 (t + 459.67)(1 + 1.607858 W) / p ft3/lb, p in psia): the two
// models differ by a few hundredths of a Btu/lb and a few thousandths of a
// ft3/lb, far below what the state's digits could hide of a wrong factor.
TEST(UnitSystems, AStateInInchPoundUnitsAgreesWithTheInchPoundRelations) {
  MoistAirState s = Initialized();
  SolveState(s, 1, 25.0, 50.0);
  const double t = ShownValue(s, UnitSystem::kIP, kDB, s.DB);
  const double w = ShownValue(s, UnitSystem::kIP, kX, s.X);
  EXPECT_DOUBLE_EQ(t, 77.0);
  EXPECT_EQ(w, s.X);
  const double h = 0.240 * t + w * (1061 + 0.444 * t);
  const double v = 0.370486 * (t + 459.67) * (1 + 1.607858 * w) / 14.695948775514218;
  EXPECT_NEAR(ShownValue(s, UnitSystem::kIP, kH, s.H), h, 0.03);
  EXPECT_NEAR(ShownValue(s, UnitSystem::kIP, kV, s.V), v, 0.005);
  EXPECT_NEAR(ShownValue(s, UnitSystem::kIP, kWB, s.WB), 1.8 * s.WB + 32, 1e-12);
}

TEST(UnitSystems, EntriesComeBackToTheEngineUnits) {
  const MoistAirState s = Initialized();
  // 77 degF is exactly 25 degC; 29.28 Btu/lb is 12 kcal/kg; converted from
  // the typed value in extended precision, not from its nearest double.
  EXPECT_EQ(EngineValueOf(s, UnitSystem::kIP, kDB, 77.0L), 25.0);
  EXPECT_EQ(EngineValueOf(s, UnitSystem::kIP, kH, 29.28L), 12.0);
  EXPECT_EQ(EngineValueOf(s, UnitSystem::kSI, kH, 50.27L), KcalFromKilojoules(s, 50.27));
  EXPECT_EQ(EngineValueOf(s, UnitSystem::kConventional, kH, 12.0L), 12.0);
  for (int q : {kDB, kRH, kX, kH, kWB, kV}) {
    for (double v : {-12.5, 0.0, 0.0123, 25.0, 99.5}) {
      // The offsets of temperature and enthalpy cost an ulp of 32 or 7.68.
      const double shown = ShownValue(s, UnitSystem::kIP, q, v);
      EXPECT_NEAR(EngineValueOf(s, UnitSystem::kIP, q, shown), v, 4e-16 * std::fabs(v) + 1e-14)
          << q << " " << v;
    }
  }
  EXPECT_THROW(EngineValueOf(s, UnitSystem::kIP, kV, 1e308L * 1e10L), ArithmeticError);
}

TEST(UnitSystems, SiDiffersOnlyInTheEnthalpy) {
  const MoistAirState s = Initialized();
  EXPECT_EQ(ShownValue(s, UnitSystem::kSI, kH, 12.0), KilojoulesFromKcal(s, 12.0));
  for (int q : {kDB, kRH, kX, kWB, kV}) {
    EXPECT_EQ(ShownValue(s, UnitSystem::kSI, q, 0.4321), 0.4321);
    EXPECT_EQ(UnitIn(UnitSystem::kSI, q).plain, UnitIn(UnitSystem::kConventional, q).plain);
  }
  EXPECT_EQ(UnitIn(UnitSystem::kSI, kH).plain, "kJ/kg");
  EXPECT_EQ(UnitIn(UnitSystem::kIP, kH).plain, "Btu/lb");
}

}  // namespace
}  // namespace vaporin::text

namespace vaporin::text {
namespace {

// Loads and flows of a process in IP, by the definitions: the IT Btu is
// 1055.05585262 J, so 1 kW is 3,412.1416 Btu/h and a ton (12,000 Btu/h) is
// 3.5168528 kW; a pound is 0.45359237 kg exactly.
TEST(UnitSystems, LoadsAndFlowsInInchPoundUnits) {
  EXPECT_NEAR(BtuPerHourOfKilowatts(1.0), 3412.1416331279, 1e-9);
  EXPECT_NEAR(TonsOfKilowatts(3.516852842067), 1.0, 1e-12);
  EXPECT_EQ(TonsOfKilowatts(0.0), 0.0);
  EXPECT_EQ(PoundsOfKilograms(0.45359237), 1.0);
  EXPECT_NEAR(PoundsOfKilograms(1000.0), 2204.6226218487757, 1e-9);
  EXPECT_TRUE(std::isnan(BtuPerHourOfKilowatts(std::nan(""))));
  EXPECT_TRUE(std::isnan(TonsOfKilowatts(std::nan(""))));
}

}  // namespace
}  // namespace vaporin::text
