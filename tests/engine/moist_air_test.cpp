#include "engine/moist_air.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "engine/arithmetic_error.h"
#include "engine/detail/natural_log.h"
#include "tests/engine/engine_test_support.h"
#include "tests/engine/plain_reference.h"

namespace vaporin {
namespace {

using test::Initialized;
using test::PlainDryBulb;
using test::PlainSaturationPressure;
using test::RaiseFaultFlags;

// Saturation humidity at t, the saturation pressure rounded as the argument.
double SaturationHumidity(const MoistAirState& s, double t) {
  return static_cast<double>(
      HumidityFromPressure(s, s.Pressure, static_cast<double>(SaturationPressure(s, t))));
}

constexpr char kInvalid[] = "Invalid floating point operation";
constexpr char kDivision[] = "Floating point division by zero";
constexpr char kOverflow[] = "Floating point overflow";

template <class T>
bool SameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof(T) == sizeof(long double) ? 10 : sizeof(T)) == 0;
}

// The engine takes the logarithm and the powers faster where their results
// are rounded; the values must stay those of the library to the last bit.
TEST(MoistAirRelations, SaturationPressureIsThatOfTheLibraryToTheLastBit) {
  const MoistAirState s = Initialized();
  std::mt19937_64 random(20261220);
  std::uniform_real_distribution<double> anyTemperature(-273.0, 400.0);
  std::uniform_real_distribution<double> anyHumidity(0.0, 0.7);
  int differing = 0;
  for (int i = 0; i < 300000; ++i) {
    // Every 0.002 degC from -270 degC, then random temperatures.
    const double t = i < 200000 ? -270.0 + 0.002 * i : anyTemperature(random);
    if (!SameBits(SaturationPressure(s, t), PlainSaturationPressure(s, t))) ++differing;
    const double X = anyHumidity(random);
    if (!SameBits(DryBulbFromWetBulb(s, t, X), PlainDryBulb(s, t, X))) ++differing;
  }
  EXPECT_EQ(differing, 0);
}

// The saturation pressure divides by ln(10) as the library's logarithm gives
// it; the engine holds that value as a constant.
TEST(MoistAirRelations, LogOfTenIsTheLibrarys) {
  volatile double ten = 10.0;
  EXPECT_TRUE(SameBits(logl(ten), detail::kLogOfTen));
}

TEST(MoistAirState, StartsZeroAndInitialisesConstantsAndBounds) {
  MoistAirState s{};
  EXPECT_EQ(s.KelvinOffset, 0.0);
  EXPECT_EQ(s.PairCode, 0);
  InitializeMoistAir(s);
  EXPECT_EQ(s.KelvinOffset, 273.15);
  EXPECT_EQ(s.TechAtmMmHg, 735.5593);
  EXPECT_EQ(s.Pressure, 760.0);
  EXPECT_EQ(s.TempMin, -60.0);
  EXPECT_EQ(s.TempMax, 100.0);
  EXPECT_EQ(s.HumidityMin, 0.0);
  EXPECT_EQ(s.WetBulbTolerance, 1.0);
  EXPECT_EQ(s.KJPerKcal, 4.1868);
  // The saturation pressure at 100 degC is only 0.2033 mmHg below Pressure.
  EXPECT_NEAR(s.HumidityMax, 2323.9406, 0.00005);
  EXPECT_EQ(s.HumidityMax, SaturationHumidity(s, 100.0));
  // Inputs and results keep their zeros.
  for (double member : {s.X, s.H, s.DB, s.RH, s.WB, s.V, s.FirstValue, s.SecondValue})
    EXPECT_EQ(member, 0.0);
  EXPECT_EQ(s.PairCode, 0);
}

struct Figure {
  const char* name;
  std::function<Extended(const MoistAirState&)> value;
  double expected;
  double tolerance;  // half a unit of the last digit given
};

// The figures this calculator has always shown for these states, to the
// digits it shows, kept as regression values.
TEST(MoistAirRelations, GiveTheCalculatorsRegressionFigures) {
  const MoistAirState s = Initialized();
  // clang-format off
  const Figure figures[] = {
      {"SaturationPressure(-60)", [](auto& s) { return SaturationPressure(s, -60); }, 0.0142319, 5e-8},
      {"SaturationPressure(0)", [](auto& s) { return SaturationPressure(s, 0); }, 4.58012, 5e-6},
      {"SaturationPressure(20)", [](auto& s) { return SaturationPressure(s, 20); }, 17.5270, 5e-5},
      {"SaturationPressure(50)", [](auto& s) { return SaturationPressure(s, 50); }, 92.5316, 5e-5},
      {"SaturationPressure(100)", [](auto& s) { return SaturationPressure(s, 100); }, 759.797, 5e-4},
      {"saturation humidity at 20", [](auto& s) { return SaturationHumidity(s, 20); }, 0.0146816, 5e-8},
      {"saturation humidity at 0", [](auto& s) { return SaturationHumidity(s, 0); }, 0.00377080, 5e-9},
      {"EnthalpyOf(20, 0.01)", [](auto& s) { return EnthalpyOf(s, 20, 0.01); }, 10.8632, 5e-5},
      {"HumidityFromEnthalpy(10.8632, 20)", [](auto& s) { return HumidityFromEnthalpy(s, 10.8632, 20); }, 0.01, 1e-15},
      {"TemperatureFromEnthalpy(10.8632, 0.01)", [](auto& s) { return TemperatureFromEnthalpy(s, 10.8632, 0.01); }, 20, 1e-12},
      {"SpecificVolumeOf(0, 0)", [](auto& s) { return SpecificVolumeOf(s, 0, 0); }, 0.773799, 5e-7},
      {"SpecificVolumeOf(20, 0.01)", [](auto& s) { return SpecificVolumeOf(s, 20, 0.01); }, 0.843808, 5e-7},
      {"TemperatureFromVolume(SpecificVolumeOf(20, 0.01), 0.01)",
       [](auto& s) { return TemperatureFromVolume(s, static_cast<double>(SpecificVolumeOf(s, 20, 0.01)), 0.01); },
       20, 1e-12},
      {"RelativeHumidityOf(20, 0.01)", [](auto& s) { return RelativeHumidityOf(s, 20, 0.01); }, 68.6172, 5e-5},
      {"RelativeHumidityOf at saturation", [](auto& s) { return RelativeHumidityOf(s, 30, SaturationHumidity(s, 30)); }, 100, 1e-12},
      // The ice branch at exactly 0 degC lies above the limit from above.
      {"DryBulbFromWetBulb(0, 0.002)", [](auto& s) { return DryBulbFromWetBulb(s, 0, 0.002); }, 4.97832, 5e-6},
      {"DryBulbFromWetBulb(0.000001, 0.002)", [](auto& s) { return DryBulbFromWetBulb(s, 0.000001, 0.002); }, 4.39242, 5e-6},
  };
  // clang-format on
  for (const Figure& f : figures)
    EXPECT_NEAR(static_cast<double>(f.value(s)), f.expected, f.tolerance) << f.name;
}

TEST(MoistAirRelations, SaturatedAirIsItsOwnWetBulb) {
  const MoistAirState s = Initialized();
  for (double w : {20.0, -10.0, 0.5, 60.0})
    EXPECT_EQ(static_cast<double>(DryBulbFromWetBulb(s, w, SaturationHumidity(s, w))), w) << w;
}

TEST(MoistAirRelations, SaturationPressureUnderflowsToZeroSilently) {
  const MoistAirState s = Initialized();
  for (double t : {-206.5, -220.0, -273.0}) {
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(SaturationPressure(s, t), 0.0L) << t;
  }
  EXPECT_GT(SaturationPressure(s, -206.0), 0.0L);
}

struct FaultCase {
  const char* name;
  std::function<void(const MoistAirState&)> call;
  const char* message;
};

// Constants under which the rational relations divide by an exact zero:
// CpVapour t + LatentHeat = 0 at t = -1200, CpVapour X + CpAir = 0 and
// GasConstVapour X + GasConstAir = 0 at X = -0.5.
MoistAirState WithExactZeros() {
  MoistAirState s = Initialized();
  s.CpVapour = 0.5;
  s.LatentHeat = 600.0;
  s.CpAir = 0.25;
  s.GasConstVapour = 50.0;
  s.GasConstAir = 25.0;
  return s;
}

TEST(MoistAirRelations, FaultsThrowAtTheStepWhereTheyHappen) {
  // clang-format off
  const FaultCase cases[] = {
      // The leading term divides by T = 0; not the invalid operations that
      // would follow.
      {"SaturationPressure(-273.15)", [](auto& s) { SaturationPressure(s, -273.15); }, kDivision},
      {"SaturationPressure(-300)", [](auto& s) { SaturationPressure(s, -300); }, kInvalid},
      {"SaturationPressure(inf)", [](auto& s) { SaturationPressure(s, HUGE_VAL); }, kInvalid},
      {"HumidityFromPressure(760, 760)", [](auto& s) { HumidityFromPressure(s, 760, 760); }, kDivision},
      {"HumidityFromPressure(0, 0)", [](auto& s) { HumidityFromPressure(s, 0, 0); }, kInvalid},
      {"HumidityFromEnthalpy(1, -1200)", [](auto& s) { HumidityFromEnthalpy(s, 1, -1200); }, kDivision},
      {"HumidityFromEnthalpy(-300, -1200)", [](auto& s) { HumidityFromEnthalpy(s, -300, -1200); }, kInvalid},
      {"TemperatureFromEnthalpy(1, -0.5)", [](auto& s) { TemperatureFromEnthalpy(s, 1, -0.5); }, kDivision},
      {"TemperatureFromVolume(1, -0.5)", [](auto& s) { TemperatureFromVolume(s, 1, -0.5); }, kDivision},
      {"SpecificVolumeOf with no pressure",
       [](auto& s) { MoistAirState z = s; z.Pressure = 0; SpecificVolumeOf(z, 20, 0.01); }, kDivision},
      // The saturation pressure is 0 below about -206 degC.
      {"RelativeHumidityOf(-220, 0.01)", [](auto& s) { RelativeHumidityOf(s, -220, 0.01); }, kDivision},
      {"RelativeHumidityOf(-220, 0)", [](auto& s) { RelativeHumidityOf(s, -220, 0); }, kInvalid},
      {"RelativeHumidityOf(-300, 0.01)", [](auto& s) { RelativeHumidityOf(s, -300, 0.01); }, kInvalid},
      {"DryBulbFromWetBulb(-273.15, 0.01)", [](auto& s) { DryBulbFromWetBulb(s, -273.15, 0.01); }, kDivision},
      {"DryBulbFromWetBulb(20, -0.5)", [](auto& s) { DryBulbFromWetBulb(s, 20, -0.5); }, kDivision},
      {"DryBulbFromWetBulb(NaN, 0.01)", [](auto& s) { DryBulbFromWetBulb(s, NAN, 0.01); }, kInvalid},
      // The saturation pressure, about 15 atmospheres at 200 degC, does not
      // fit a double when it is passed on.
      {"DryBulbFromWetBulb(200, 0.01) with the largest atmosphere",
       [](auto& s) { MoistAirState big = s; big.StdAtmMmHg = DBL_MAX; DryBulbFromWetBulb(big, 200, 0.01); },
       kOverflow},
  };
  // clang-format on
  const MoistAirState s = WithExactZeros();
  for (const FaultCase& c : cases) {
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(test::ArithmeticErrorOf([&] { c.call(s); }), c.message) << c.name;
    // Flags the caller left behind do not change the verdict.
    RaiseFaultFlags();
    EXPECT_EQ(test::ArithmeticErrorOf([&] { c.call(s); }), c.message)
        << c.name << " after stale flags";
  }
}

TEST(MoistAirRelations, StaleFlagsOfTheCallerAreNoFaults) {
  const MoistAirState s = Initialized();
  const std::function<Extended()> calls[] = {
      [&] { return SaturationPressure(s, 25); },
      [&] { return SaturationPressure(s, -220); },
      [&] { return HumidityFromPressure(s, 760, 23.7); },
      [&] { return EnthalpyOf(s, 25, 0.01); },
      [&] { return HumidityFromEnthalpy(s, 12, 25); },
      [&] { return TemperatureFromEnthalpy(s, 12, 0.01); },
      [&] { return SpecificVolumeOf(s, 25, 0.01); },
      [&] { return TemperatureFromVolume(s, 0.858, 0.01); },
      [&] { return RelativeHumidityOf(s, 25, 0.01); },
      [&] { return DryBulbFromWetBulb(s, 17.88, 0.01); },
  };
  for (const auto& call : calls) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const Extended clean = call();
    RaiseFaultFlags();
    Extended stale = 0;
    EXPECT_NO_THROW(stale = call());
    EXPECT_EQ(stale, clean);
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace vaporin
