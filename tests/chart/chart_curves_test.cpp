#include "chart/chart_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "chart/chart_readout.h"
#include "chart/chart_zone_file.h"
#include "engine/solved_state.h"
#include "engine/enthalpy_units.h"
#include "engine/state_solver.h"
#include "engine/total_pressure.h"
#include "engine/wet_bulb.h"

namespace vaporin::chart {
namespace {

MoistAirState Constants() {
  MoistAirState s{};
  InitializeMoistAir(s);
  return s;
}

// Room air as the calculator solves it: DB 25 degC with RH 50 %.
MoistAirState RoomAir() {
  MoistAirState s = Constants();
  SolveState(s, 1, 25.0, 50.0);
  return s;
}

const Curve* Find(const ChartCurves& curves, CurveFamily family, double value) {
  for (const Curve& c : curves.curves)
    if (c.family == family && std::abs(c.value - value) < 1e-9) return &c;
  return nullptr;
}

// The humidity of a curve drawn across t at `t`, read off its polyline.
std::optional<double> HumidityOnCurveAt(const Curve& curve, double t) {
  for (const Polyline& part : curve.parts)
    for (std::size_t i = 1; i < part.size(); ++i)
      if (part[i - 1].db <= t && t <= part[i].db) {
        const double share = (t - part[i - 1].db) / (part[i].db - part[i - 1].db);
        return part[i - 1].x + share * (part[i].x - part[i - 1].x);
      }
  return std::nullopt;
}

// The temperature of a line drawn up through X at `x`, read off its polyline.
std::optional<double> TemperatureOnLineAt(const std::vector<Polyline>& parts, double x) {
  for (const Polyline& part : parts)
    for (std::size_t i = 1; i < part.size(); ++i) {
      const double lo = std::min(part[i - 1].x, part[i].x);
      const double hi = std::max(part[i - 1].x, part[i].x);
      if (lo <= x && x <= hi) {
        const double share = (x - part[i - 1].x) / (part[i].x - part[i - 1].x);
        return part[i - 1].db + share * (part[i].db - part[i - 1].db);
      }
    }
  return std::nullopt;
}

TEST(ChartCurves, SaturationCurveHoldsTheEngineSaturationHumidity) {
  const MoistAirState s = Constants();
  const ChartCurves curves = BuildCurves(s, kDefaultRange, EnthalpyUnit::kKcalPerKg);
  ASSERT_FALSE(curves.curves.empty());
  const Curve& saturation = curves.curves.front();
  ASSERT_EQ(saturation.family, CurveFamily::kSaturation);
  const double expected = static_cast<double>(
      HumidityFromPressure(s, s.Pressure, static_cast<double>(SaturationPressure(s, 25.0))));
  const auto drawn = HumidityOnCurveAt(saturation, 25.0);
  ASSERT_TRUE(drawn);
  // 25 degC is a sample: the drawn point is the engine's value itself.
  EXPECT_EQ(*drawn, expected);
  EXPECT_NEAR(expected, 0.02006, 0.00001);
}

// The dew-point scale sits on the saturation curve at round temperatures, and
// a state's dew point is where its X meets that curve; at altitude the curve
// lies higher.
TEST(ChartCurves, DewPointScaleOnTheSaturationCurveAtThePressure) {
  const MoistAirState sea = Constants();
  MoistAirState high{};
  InitializeMoistAir(high, 630.0);
  const ChartCurves atSea = BuildCurves(sea, kDefaultRange, EnthalpyUnit::kKcalPerKg);
  const ChartCurves atHeight = BuildCurves(high, kDefaultRange, EnthalpyUnit::kKcalPerKg);
  ASSERT_GE(atSea.dewPointScale.size(), 20u);
  for (const DewPointTick& tick : atSea.dewPointScale) {
    EXPECT_EQ(std::fmod(tick.t, 1.0), 0.0) << tick.t;
    EXPECT_EQ(tick.major, std::fmod(tick.t, 5.0) == 0.0) << tick.t;
    EXPECT_EQ(tick.at.db, tick.t);
    EXPECT_EQ(tick.at.x, SaturationHumidity(sea, tick.t));
    EXPECT_GE(tick.at.x, kDefaultRange.xMin);
    EXPECT_LE(tick.at.x, kDefaultRange.xMax);
  }
  const DewPointTick& first = atHeight.dewPointScale.front();
  EXPECT_EQ(first.at.x, SaturationHumidity(high, first.t));
  EXPECT_GT(first.at.x, SaturationHumidity(sea, first.t) * 1.19);
  // Room air: its dew point's mark lies at its X.
  const MoistAirState room = RoomAir();
  const MarkedState mark = MarkOf(SolveEntry(Constants(), 2, room.DB, room.X, nullptr, {}));
  EXPECT_NEAR(SaturationHumidity(sea, mark.dp), room.X, 1e-15);
}

TEST(ChartCurves, RoomAirLiesOnItsRelativeHumidityCurve) {
  const MoistAirState room = RoomAir();
  const ChartCurves curves = BuildCurves(Constants(), kDefaultRange, EnthalpyUnit::kKcalPerKg);
  const Curve* rh50 = Find(curves, CurveFamily::kRelativeHumidity, 50);
  ASSERT_NE(rh50, nullptr);
  const auto drawn = HumidityOnCurveAt(*rh50, 25.0);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(*drawn, room.X);
}

TEST(ChartCurves, RoomAirLiesOnItsEnthalpyLineInEitherUnit) {
  const MoistAirState room = RoomAir();
  const MoistAirState s = Constants();
  for (EnthalpyUnit unit : {EnthalpyUnit::kKcalPerKg, EnthalpyUnit::kKilojoulesPerKg}) {
    SCOPED_TRACE(static_cast<int>(unit));
    const double value = unit == EnthalpyUnit::kKcalPerKg ? room.H : KilojoulesFromKcal(s, room.H);
    const Curve line = EnthalpyLine(s, kDefaultRange, unit, value);
    const auto t = TemperatureOnLineAt(line.parts, room.X);
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, 25.0, 0.001);
  }
}

TEST(ChartCurves, RoomAirLiesOnItsWetBulbLineWithinTheSolverTolerance) {
  const MoistAirState room = RoomAir();
  const Curve line = WetBulbLine(Constants(), kDefaultRange, room.WB);
  const auto t = TemperatureOnLineAt(line.parts, room.X);
  ASSERT_TRUE(t);
  // The solver stops once the balance is within 0.05 degC of the dry bulb.
  EXPECT_NEAR(*t, 25.0, 0.05);
  ASSERT_TRUE(line.labelAt);
  EXPECT_EQ(line.labelAt->db, room.WB);
}

TEST(ChartCurves, RoomAirLiesOnItsVolumeLine) {
  const MoistAirState room = RoomAir();
  const Curve line = VolumeLine(Constants(), kDefaultRange, room.V);
  const auto t = TemperatureOnLineAt(line.parts, room.X);
  ASSERT_TRUE(t);
  EXPECT_NEAR(*t, 25.0, 0.001);
}

// The textbook shapes: RH curves bend upwards, enthalpy lines fall steeply
// to the right, wet-bulb lines run close to them and volume lines steeper.
TEST(ChartCurves, LinesRunWhereTheTextbookDrawsThem) {
  const MoistAirState s = Constants();
  const ChartCurves curves = BuildCurves(s, kDefaultRange, EnthalpyUnit::kKcalPerKg);
  const Curve* rh50 = Find(curves, CurveFamily::kRelativeHumidity, 50);
  ASSERT_NE(rh50, nullptr);
  const double x10 = *HumidityOnCurveAt(*rh50, 10), x20 = *HumidityOnCurveAt(*rh50, 20),
               x30 = *HumidityOnCurveAt(*rh50, 30);
  EXPECT_GT(x30 - x20, x20 - x10);  // concave up

  // Slopes dX/dt at the room state, all negative.
  const MoistAirState room = RoomAir();
  const auto slope = [&](const Curve& line) {
    const double dx = 0.002;
    return (2 * dx) / (*TemperatureOnLineAt(line.parts, room.X + dx) -
                       *TemperatureOnLineAt(line.parts, room.X - dx));
  };
  const double h = slope(EnthalpyLine(s, kDefaultRange, EnthalpyUnit::kKcalPerKg, room.H));
  const double w = slope(WetBulbLine(s, kDefaultRange, room.WB));
  const double v = slope(VolumeLine(s, kDefaultRange, room.V));
  EXPECT_LT(h, 0);
  EXPECT_NEAR(w / h, 1.0, 0.1);  // nearly parallel
  EXPECT_LT(v, w);               // steeper still
}

TEST(ChartCurves, FamiliesAreDrawnAtRoundValuesInTheUnitShown) {
  const MoistAirState s = Constants();
  const ChartCurves kcal = BuildCurves(s, kDefaultRange, EnthalpyUnit::kKcalPerKg);
  const ChartCurves kj = BuildCurves(s, kDefaultRange, EnthalpyUnit::kKilojoulesPerKg);
  EXPECT_NE(Find(kcal, CurveFamily::kEnthalpy, 10), nullptr);
  EXPECT_NE(Find(kj, CurveFamily::kEnthalpy, 50), nullptr);
  EXPECT_EQ(Find(kcal, CurveFamily::kEnthalpy, 50), nullptr);  // off the range in kcal
  EXPECT_NE(Find(kcal, CurveFamily::kWetBulb, 20), nullptr);
  EXPECT_NE(Find(kcal, CurveFamily::kVolume, 0.85), nullptr);
  int relative = 0;
  for (const Curve& c : kcal.curves) {
    relative += c.family == CurveFamily::kRelativeHumidity;
    for (const auto* parts : {&c.parts, &c.beyondSaturation})
      for (const Polyline& part : *parts)
        for (ChartPoint p : part) EXPECT_TRUE(kDefaultRange.Contains(p));
  }
  EXPECT_EQ(relative, 9);  // 10 % to 90 %
}

// Every range the chart can be dragged or zoomed to builds without an
// arithmetic fault, keeps inside itself and shows every family.
TEST(ChartCurves, BuildForEveryKindOfRange) {
  const MoistAirState s = Constants();
  const ChartRange widest{kLowestDryBulb, kHighestDryBulb, kLowestHumidity, kHighestHumidity};
  const ChartRange cases[] = {
      widest,
      {kLowestDryBulb, kLowestDryBulb + kNarrowestDryBulb, 0.0, kNarrowestHumidity},
      {kHighestDryBulb - kNarrowestDryBulb, kHighestDryBulb, 0.0, kNarrowestHumidity},
      {24.0, 26.0, 0.009, 0.010},
      WidenedToInclude(kDefaultRange, {80.0, 0.19}),
  };
  for (const ChartRange& range : cases) {
    SCOPED_TRACE(range.dbMin);
    for (EnthalpyUnit unit : {EnthalpyUnit::kKcalPerKg, EnthalpyUnit::kKilojoulesPerKg}) {
      ChartCurves curves;
      ASSERT_NO_THROW(curves = BuildCurves(s, range, unit));
      int families[5] = {};
      for (const Curve& c : curves.curves) {
        if (!c.parts.empty()) ++families[static_cast<int>(c.family)];
        for (const Polyline& part : c.parts)
          for (ChartPoint p : part) ASSERT_TRUE(range.Contains(p));
        if (c.labelAt) {
          EXPECT_TRUE(range.Contains(*c.labelAt)) << static_cast<int>(c.family) << " " << c.value;
        }
      }
      // Saturation lies above a dry corner; the other families cross every
      // range, and each line on show has its value written.
      for (CurveFamily f : {CurveFamily::kEnthalpy, CurveFamily::kWetBulb, CurveFamily::kVolume})
        EXPECT_GT(families[static_cast<int>(f)], 0) << static_cast<int>(f);
      for (const Curve& c : curves.curves) {
        if (c.family != CurveFamily::kRelativeHumidity && c.family != CurveFamily::kSaturation &&
            !c.parts.empty()) {
          EXPECT_TRUE(c.labelAt) << static_cast<int>(c.family) << " " << c.value;
        }
      }
      EXPECT_LT(curves.curves.size(), 200u);
    }
  }
}

// Below 760 mmHg the saturation pressure reaches the total pressure under
// 100 degC, where the saturation humidity turns negative: each enthalpy and
// volume line must still meet saturation where its value is saturated air,
// and the families must be drawn as fully as at 760 mmHg.
TEST(ChartCurves, EnthalpyAndVolumeLinesMeetSaturationAtEveryPressure) {
  const ChartCurves atSea = BuildCurves(Constants(), kDefaultRange, EnthalpyUnit::kKcalPerKg);
  const auto count = [](const ChartCurves& curves, CurveFamily family) {
    int n = 0;
    for (const Curve& c : curves.curves) n += c.family == family && !c.parts.empty();
    return n;
  };
  const double pressures[] = {MmHgOfKPa(84.5), MmHgOfKPa(40.0), MmHgOfKPa(110.0)};  // mmHg
  for (double pressure : pressures) {
    SCOPED_TRACE(pressure);
    MoistAirState s{};
    InitializeMoistAir(s, pressure);
    for (EnthalpyUnit unit : {EnthalpyUnit::kKcalPerKg, EnthalpyUnit::kKilojoulesPerKg}) {
      SCOPED_TRACE(static_cast<int>(unit));
      const ChartCurves curves = BuildCurves(s, kDefaultRange, unit);
      for (CurveFamily family : {CurveFamily::kEnthalpy, CurveFamily::kVolume})
        EXPECT_GE(count(curves, family), count(atSea, family) - 3) << static_cast<int>(family);
      for (const Curve& c : curves.curves) {
        if (c.family != CurveFamily::kEnthalpy && c.family != CurveFamily::kVolume) continue;
        SCOPED_TRACE(c.value);
        // The saturated end, where it is on show, lies on the saturation
        // curve; every point drawn lies at or below it, the enthalpy scale
        // carried on past it at or above it.
        for (const Polyline& part : c.parts) {
          for (ChartPoint p : part) EXPECT_LE(p.x, SaturationHumidity(s, p.db) * (1 + 1e-9));
          const ChartPoint top = part.back();
          if (top.x < kDefaultRange.xMax && top.db > kDefaultRange.dbMin) {
            EXPECT_NEAR(top.x, SaturationHumidity(s, top.db), 1e-9);
          }
        }
        for (const Polyline& part : c.beyondSaturation)
          for (ChartPoint p : part) EXPECT_GE(p.x, SaturationHumidity(s, p.db) * (1 - 1e-9));
      }
    }
  }
}

TEST(ChartReadout, IsThePairDryBulbWithHumidity) {
  const MoistAirState room = RoomAir();
  const auto readout = ReadoutAt(Constants(), {25.0, room.X});
  ASSERT_TRUE(readout);
  MoistAirState pair2 = Constants();
  SolveState(pair2, 2, 25.0, room.X);
  EXPECT_EQ(readout->rh, pair2.RH);
  EXPECT_EQ(readout->h, pair2.H);
  EXPECT_EQ(readout->wb, pair2.WB);
  EXPECT_EQ(readout->v, pair2.V);
  EXPECT_NEAR(readout->rh, 50.0, 0.01);
  EXPECT_FALSE(ReadoutAt(Constants(), {120.0, 0.01}));
  EXPECT_FALSE(ReadoutAt(Constants(), {20.0, -0.001}));
}

TEST(ChartReadout, TakesThePointAsTheFieldsWouldHoldIt) {
  const ChartPoint p = AsEntered({25.374999, 0.0123456});
  EXPECT_EQ(p.db, 25.37);
  EXPECT_EQ(p.x, 0.01235);
  EXPECT_EQ(AsEntered({-3.005001, 0.0}).db, -3.01);
}

TEST(ChartSteps, AreRoundAndShowTheirDecimals) {
  EXPECT_EQ(RoundStep(138, 16), 10);
  EXPECT_EQ(RoundStep(33, 16), 2);
  EXPECT_DOUBLE_EQ(RoundStep(0.2, 20), 0.01);
  EXPECT_EQ(DecimalsOf(10), 0);
  EXPECT_EQ(DecimalsOf(0.5), 1);
  EXPECT_EQ(DecimalsOf(0.005), 3);
}

}  // namespace
}  // namespace vaporin::chart

namespace vaporin::chart {
namespace {

// The inch-pound face: its ticks, lines and labels in degF, gr/lb, Btu/lb
// and ft3/lb over the same geometry in the engine's units.
TEST(InchPoundFace, TicksAndLinesLieAtTheirInchPoundValues) {
  const MoistAirState s = Constants();
  const ChartCurves ip = BuildCurves(s, kDefaultRange, EnthalpyUnit::kBtuPerLb);
  ASSERT_FALSE(ip.dryBulb.values.empty());
  ASSERT_EQ(ip.dryBulb.shown.size(), ip.dryBulb.values.size());
  for (std::size_t k = 0; k < ip.dryBulb.values.size(); ++k) {
    EXPECT_EQ(std::fmod(ip.dryBulb.shown[k], 10.0), 0.0) << ip.dryBulb.shown[k];  // round degF
    EXPECT_NEAR(ip.dryBulb.values[k] * 1.8 + 32, ip.dryBulb.shown[k], 1e-12);
  }
  ASSERT_EQ(ip.humidity.shown.size(), ip.humidity.values.size());
  for (std::size_t k = 0; k < ip.humidity.values.size(); ++k)
    EXPECT_NEAR(ip.humidity.values[k] * 7000, ip.humidity.shown[k], 1e-9);
  // Every labelled line holds its label's value in the inch-pound unit.
  int enthalpy = 0, wetBulb = 0;
  for (const Curve& c : ip.curves) {
    if (c.parts.empty()) continue;
    const ChartPoint p = c.parts.front()[c.parts.front().size() / 2];
    if (c.family == CurveFamily::kEnthalpy) {
      ++enthalpy;
      EXPECT_NEAR(1.8 * static_cast<double>(EnthalpyOf(s, p.db, p.x)) + 7.68, c.value, 1e-6);
    } else if (c.family == CurveFamily::kWetBulb) {
      ++wetBulb;
      // The line is drawn through the dry bulb of each X at its wet bulb.
      EXPECT_NEAR(static_cast<double>(DryBulbFromWetBulb(s, (c.value - 32) / 1.8, p.x)), p.db, 1e-9);
    }
  }
  EXPECT_GT(enthalpy, 3);
  EXPECT_GT(wetBulb, 3);
  for (const DewPointTick& tick : ip.dewPointScale) {
    EXPECT_NEAR(tick.at.db * 1.8 + 32, tick.t, 1e-9);
    EXPECT_EQ(tick.major, std::fmod(tick.t, 10.0) == 0.0);
  }
  // The conventional face keeps labels and places the same.
  EXPECT_TRUE(BuildCurves(s, kDefaultRange, EnthalpyUnit::kKcalPerKg).dryBulb.shown.empty());
}

// The data-centre envelope's lower dry-bulb edge, 18 degC, reads 64.4 degF on
// the inch-pound scale: between the ticks of 60 and 70 degF at 0.44 of their
// distance.
TEST(InchPoundFace, AZoneEdgeLiesAtItsInchPoundValue) {
  const MoistAirState s = Constants();
  const ChartCurves ip = BuildCurves(s, kDefaultRange, EnthalpyUnit::kBtuPerLb);
  std::optional<double> at60, at70;
  for (std::size_t k = 0; k < ip.dryBulb.shown.size(); ++k) {
    if (ip.dryBulb.shown[k] == 60) at60 = ip.dryBulb.values[k];
    if (ip.dryBulb.shown[k] == 70) at70 = ip.dryBulb.values[k];
  }
  ASSERT_TRUE(at60 && at70);
  const Zone& recommended = BuiltinZones().zones.front();
  double edge = INFINITY;
  for (const ChartPoint& p : recommended.Outline()) edge = std::min(edge, p.db);
  EXPECT_NEAR(edge, *at60 + 0.44 * (*at70 - *at60), 1e-9);
}

}  // namespace
}  // namespace vaporin::chart
