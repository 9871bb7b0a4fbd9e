// The total pressure: its units, the altitude, the supported range, and the
// bounds that follow it; at 760 mmHg the record is today's to the last bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/detail/calculator_constants.h"
#include "engine/detail/scan_grid.h"
#include "engine/state_solver.h"
#include "engine/total_pressure.h"
#include "tests/engine/engine_test_support.h"

namespace vaporin {
namespace {

double MmHgOfHPa(double hPa) { return MmHgOfKPa(hPa / 10.0); }

TEST(TotalPressure, UnitsAndAltitude) {
  EXPECT_EQ(MmHgOfKPa(101.325), 760.0);
  EXPECT_EQ(KPaOfMmHg(760.0), 101.325);
  EXPECT_NEAR(MmHgOfKPa(100.0), 750.0617, 5e-5);
  // The formula's values [kPa], evaluated apart in binary64.
  const struct {
    double metres, kPa;
  } altitudes[] = {{0, 101.325},   {-500, 107.4775367}, {1000, 89.8745194},
                   {1600, 83.5234615}, {3000, 70.1084222}, {7000, 41.0605668}};
  for (const auto& a : altitudes) {
    EXPECT_NEAR(PressureAtAltitudeKPa(a.metres), a.kPa, 1e-7) << a.metres << " m";
  }
  EXPECT_EQ(PressureAtAltitudeKPa(0.0), 101.325);
}

// The entry is taken as typed, to the last bit: no unit of storage (such as
// whole pascals) stands between an entry and the record.
TEST(TotalPressure, AnEntryIsTakenAsTyped) {
  const struct {
    PressureEntry entry;
    double mmHg;
  } cases[] = {
      {{633.8, PressureUnit::kMmHg, false, {}}, 633.8},
      {{760.0, PressureUnit::kMmHg, false, {}}, 760.0},
      {{101.325, PressureUnit::kKPa, false, {}}, 760.0},
      {{84.5123, PressureUnit::kKPa, false, {}}, MmHgOfKPa(84.5123)},
      {{845.0, PressureUnit::kHPa, false, {}}, MmHgOfKPa(84.5)},
      {{84500.0, PressureUnit::kPa, false, {}}, MmHgOfKPa(84.5)},
      {{1.0, PressureUnit::kAtm, false, {}}, 760.0},
      {{0.0, PressureUnit::kKPa, true, {}}, 760.0},
      {{500.0, PressureUnit::kMmHg, true, {}}, MmHgOfKPa(PressureAtAltitudeKPa(500.0))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TotalPressureOf(c.entry), c.mmHg) << c.entry.value << (c.entry.altitude ? " m" : "");
  }
  // 500 m is 95.46 kPa and a fraction of a pascal: kept, not rounded.
  const double kPa = KPaOfMmHg(TotalPressureOf({500.0, PressureUnit::kKPa, true, {}}));
  EXPECT_NE(kPa * 1000.0, std::round(kPa * 1000.0));
  EXPECT_TRUE(std::isnan(TotalPressureOf({std::nan(""), PressureUnit::kKPa, true, {}})));
  EXPECT_FALSE(IsSupportedPressure(TotalPressureOf({std::nan(""), PressureUnit::kKPa, false, {}})));
}

TEST(TotalPressure, OnlyTheSupportedRangeInitializes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double lowest = MmHgOfHPa(400.0);
  const double highest = MmHgOfHPa(1100.0);
  for (double inside : {lowest, highest, 760.0, MmHgOfHPa(840.0)}) {
    EXPECT_TRUE(IsSupportedPressure(inside)) << inside;
    MoistAirState s{};
    EXPECT_NO_THROW(InitializeMoistAir(s, inside)) << inside;
    EXPECT_EQ(s.Pressure, inside);
  }
  for (double outside : {std::nextafter(lowest, 0.0), std::nextafter(highest, 2000.0), 0.0, -760.0,
                         nan, std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(IsSupportedPressure(outside)) << outside;
    MoistAirState s{};
    try {
      InitializeMoistAir(s, outside);
      ADD_FAILURE() << outside << " mmHg was taken";
    } catch (const PressureOutOfRange& e) {
      EXPECT_STREQ(e.what(), "the total pressure must lie between 400 and 1,100 hPa (40 to 110 kPa)");
    }
  }
}

TEST(TotalPressure, AtTheStandardAtmosphereTheRecordIsUnchanged) {
  MoistAirState a;
  MoistAirState b;
  std::memset(&a, 0x5a, sizeof a);  // whatever was there before
  std::memset(&b, 0x5a, sizeof b);
  InitializeMoistAir(a);
  InitializeMoistAir(b, 760.0);
  EXPECT_TRUE(test::SameBits(a, b));
  EXPECT_EQ(a.StdAtmMmHg, 760.0);
  EXPECT_EQ(a.TempMax, 100.0);
}

// TempMax is the highest grid temperature whose saturation humidity stays at
// or below the one at 100 degC and 760 mmHg; 100 degC from 760 mmHg up.
TEST(TotalPressure, TheUpperBoundFollowsThePressure) {
  const double cap = test::Initialized().HumidityMax;
  const struct {
    double hPa, tempMax;
  } cases[] = {{400, 75.88}, {610, 86.375}, {840, 94.825}, {1013.25, 100}, {1100, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hPa);
    const MoistAirState s = test::Initialized(MmHgOfHPa(c.hPa));
    EXPECT_NEAR(s.TempMax, c.tempMax, 1e-9);
    EXPECT_EQ(s.TempMin, -60.0);
    const double ps = detail::ToDouble(SaturationPressure(s, s.TempMax));
    EXPECT_LT(ps, s.Pressure);
    EXPECT_EQ(s.HumidityMax, detail::ToDouble(HumidityFromPressure(s, s.Pressure, ps)));
    EXPECT_GT(s.HumidityMax, 5.0);  // far above any real air
    EXPECT_LE(s.HumidityMax, cap);
    if (c.tempMax < 100) {
      const double next = s.TempMax + detail::kTemperatureStep;
      const double psNext = detail::ToDouble(SaturationPressure(s, next));
      EXPECT_TRUE(psNext >= s.Pressure ||
                  detail::ToDouble(HumidityFromPressure(s, s.Pressure, psNext)) > cap);
    }
  }
}

// Below 760 mmHg a scan to 100 degC met saturation pressures above the total
// pressure; the scans now end at the pressure's own TempMax, found or at the
// bound, without a fault.
TEST(TotalPressure, ScansToTheTopOfTheRangeEndWithoutAFault) {
  for (double hPa : {400.0, 840.0, 1100.0}) {
    SCOPED_TRACE(hPa);
    const struct {
      std::int32_t pair;
      double first, second;
    } cases[] = {{13, 100, 1e6}, {15, 100, 1e6}, {12, 1e-9, 1}, {14, 99, 200}};
    for (const auto& c : cases) {
      MoistAirState s = test::Initialized(MmHgOfHPa(hPa));
      SolveControl control;
      control.threads = 2;
      EXPECT_EQ(test::ArithmeticErrorOf([&] {
                  EXPECT_EQ(SolveState(s, c.pair, c.first, c.second, nullptr, control),
                            SolveOutcome::kAtBound);
                }),
                "")
          << "pair " << c.pair;
      EXPECT_EQ(s.DB, s.TempMax);
    }
  }
}

// The fast scans' proofs are taken for a record whose constants are the
// calculator's at a supported pressure, with the bounds of that pressure.
TEST(TotalPressure, FastScansOnlyForTheCalculatorsBoundsOfThePressure) {
  for (double hPa : {400.0, 840.0, 1013.25, 1100.0}) {
    EXPECT_TRUE(detail::HasCalculatorConstants(test::Initialized(MmHgOfHPa(hPa)))) << hPa;
  }
  MoistAirState s = test::Initialized(MmHgOfHPa(840.0));
  s.TempMax = 100.0;  // the bound of 760 mmHg, past the boiling point
  EXPECT_FALSE(detail::HasCalculatorConstants(s));
  s = test::Initialized();
  s.Pressure = MmHgOfHPa(840.0);  // the pressure changed, the bounds not
  EXPECT_FALSE(detail::HasCalculatorConstants(s));
  s = test::Initialized(MmHgOfHPa(400.0));
  s.Pressure = MmHgOfHPa(399.0);
  EXPECT_FALSE(detail::HasCalculatorConstants(s));
  s = test::Initialized(MmHgOfHPa(840.0));
  s.StdAtmMmHg = 630.0;
  EXPECT_FALSE(detail::HasCalculatorConstants(s));
}

}  // namespace
}  // namespace vaporin
