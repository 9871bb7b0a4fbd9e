// The dew point against the saturation pressure, to the last bit; the dew
// point as an entry; the properties beside the six.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "engine/air_properties.h"
#include "engine/dew_point.h"
#include "engine/solved_state.h"
#include "engine/state_solver.h"
#include "engine/total_pressure.h"
#include "tests/engine/engine_test_support.h"

namespace vaporin {
namespace {

constexpr double kPressuresHPa[] = {400.0, 840.0, 1013.25, 1100.0};

MoistAirState AtHPa(double hPa) { return test::Initialized(MmHgOfKPa(hPa / 10.0)); }

double Below(double t) { return std::nextafter(t, -HUGE_VAL); }
double Above(double t) { return std::nextafter(t, HUGE_VAL); }

// For an X that no dew point gives exactly, the result is the nearer end of
// two neighbouring doubles whose saturation humidities lie on either side of
// X. (Along the doubles the computed humidity rises only up to a rounding, so
// only that pair is known to bracket X.) The saturation pressure there equals
// the vapour pressure of X to a few parts in 1e15.
void ExpectNearestCrossing(const MoistAirState& s, double X) {
  const double d = DewPointOf(s, X);
  if (X >= s.HumidityMax) {
    EXPECT_EQ(d, s.TempMax);
    return;
  }
  const double xs = HumidityOfDewPoint(s, d);
  if (xs == X) return;
  const double below = HumidityOfDewPoint(s, Below(d));
  const double above = HumidityOfDewPoint(s, Above(d));
  const bool lowerEnd = xs < X && X < above && X - xs <= above - X;
  const bool upperEnd = below < X && X < xs && xs - X <= X - below;
  EXPECT_TRUE(lowerEnd || upperEnd) << X << ": " << below << " " << xs << " " << above;
  const Extended pv = VapourPressureOf(s, X);
  const Extended ps = SaturationPressure(s, d);
  EXPECT_LE(std::fabs(ps - pv) / pv, 2e-14L) << X;
}

TEST(DewPoint, IsTheTemperatureOfTheSaturationPressureToTheLastBit) {
  for (double hPa : kPressuresHPa) {
    const MoistAirState s = AtHPa(hPa);
    SCOPED_TRACE(hPa);
    // Near 0 degC (both sides, and the smallest temperatures), at -60 degC and
    // at the boiling end: the humidity of the dew point gives it back, and a
    // humidity one unit in the last place off gives the nearest crossing.
    const double top = s.TempMax;
    for (double t0 : {-60.0, -20.0, -1e-3, -1e-12, -1e-300, 0.0, 1e-300, 1e-12, 1e-3, 0.01, 25.0,
                      top - 10, top - 0.005, Below(top)}) {
      const double X = HumidityOfDewPoint(s, t0);
      const double d = DewPointOf(s, X);
      EXPECT_EQ(HumidityOfDewPoint(s, d), X) << t0;
      EXPECT_NEAR(d, t0, 1e-12 * std::fmax(1.0, std::fabs(t0))) << t0;
      ExpectNearestCrossing(s, Below(X));
      ExpectNearestCrossing(s, Above(X));
    }
    std::mt19937_64 random(static_cast<unsigned>(hPa));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 200; ++i) {
      ExpectNearestCrossing(s, s.HumidityMax * std::pow(unit(random), 8.0));
    }
  }
}

TEST(DewPoint, AlwaysReturns) {
  const MoistAirState s = test::Initialized();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(std::isnan(DewPointOf(s, std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(DewPointOf(s, 0.0), -inf);  // dry air has none
  EXPECT_EQ(DewPointOf(s, -0.5), -inf);
  EXPECT_EQ(DewPointOf(s, s.HumidityMax), s.TempMax);
  EXPECT_EQ(DewPointOf(s, inf), s.TempMax);
  // The smallest humidities have dew points far below the range.
  const double tiny = DewPointOf(s, 4.9e-324);
  EXPECT_GT(tiny, -210.0);
  EXPECT_LT(tiny, -150.0);
}

// A dew point read from a state, entered again with its DB, gives the same X
// to the last bit where that X was itself reached from a dew point.
TEST(DewPoint, RoundTripsThroughTheEntry) {
  SolveControl control;
  control.threads = 1;
  for (double hPa : kPressuresHPa) {
    const MoistAirState start = AtHPa(hPa);
    std::mt19937_64 random(static_cast<unsigned>(hPa) + 1);
    std::uniform_real_distribution<double> temperature(-60.0, start.TempMax);
    for (int i = 0; i < 500; ++i) {
      const double dp = temperature(random);
      const double db = std::fmin(start.TempMax, dp + 10.0);
      const MoistAirState first = SolveEntry(start, kDewPointEntry, db, dp, nullptr, control).record;
      const MoistAirState again =
          SolveEntry(start, kDewPointEntry, db, DewPointOf(first, first.X), nullptr, control).record;
      ASSERT_EQ(again.X, first.X) << hPa << " hPa, DP " << dp;
      ASSERT_TRUE(test::SameBits(again, first));
    }
  }
}

class RecordingNotice : public RefusalNotice {
 public:
  void Refused(Refusal why) override {
    texts += why == Refusal::kDewPointWithHumidity ? "dew point with X;" : "pair;";
  }
  std::string texts;
};

// DP with DB, RH, H, WB or V is the pair of X with it: same bits as entering
// that X. DP with X is refused with its own message, the record untouched.
TEST(DewPoint, AsAnEntryIsThePairOfItsHumidity) {
  SolveControl control;
  control.threads = 2;
  const MoistAirState start = AtHPa(840.0);
  const double dp = 15.0;
  const double X = HumidityOfDewPoint(start, dp);
  MoistAirState state = start;
  SolveState(state, 2, 25.0, X);
  const struct {
    int other;
    double value;
    std::int32_t pair;
  } cases[] = {{kDB, state.DB, 2}, {kRH, state.RH, 12}, {kH, state.H, 23},
               {kWB, state.WB, 24}, {kV, state.V, 25}};
  for (const auto& c : cases) {
    const MoistAirState earlier = test::WithEarlierResults(start.Pressure);
    MoistAirState byHumidity = earlier;
    RecordingNotice notice;
    const SolvedState solved =
        SolveEntry(earlier, 10 * c.other + kDewPointEntry, c.value, dp, &notice, control);
    const MoistAirState& byDewPoint = solved.record;
    const bool xFirst = c.other != kDB && c.other != kRH;
    EXPECT_EQ(solved.outcome, SolveState(byHumidity, c.pair, xFirst ? X : c.value,
                                         xFirst ? c.value : X, nullptr, control));
    EXPECT_EQ(solved.pairCode, c.pair);
    EXPECT_TRUE(test::SameBits(byDewPoint, byHumidity)) << "other " << c.other;
    EXPECT_EQ(byDewPoint.X, X);
    EXPECT_NEAR(byDewPoint.DB, 25.0, 0.01) << "other " << c.other;
    EXPECT_EQ(notice.texts, "");
  }
  const MoistAirState before = test::WithEarlierResults(start.Pressure);
  RecordingNotice notice;
  const SolvedState refused = SolveEntry(before, 10 * kX + kDewPointEntry, X, dp, &notice, control);
  EXPECT_EQ(refused.outcome, SolveOutcome::kRefused);
  EXPECT_FALSE(refused.Solved());
  EXPECT_TRUE(test::SameBits(refused.record, before));
  EXPECT_EQ(notice.texts, "dew point with X;");
  EXPECT_EQ(HumidityPairWith(kX), -1);
  EXPECT_EQ(HumidityPairWith(6), -1);
}

TEST(AirProperties, FollowTheirDefinitions) {
  for (double hPa : {840.0, 1013.25}) {
    SCOPED_TRACE(hPa);
    MoistAirState s = AtHPa(hPa);
    SolveState(s, 1, 25.0, 50.0);
    const Extended ps = SaturationPressure(s, 25.0);
    // The vapour pressure is the one the entered RH made, X having gone
    // through a rounding.
    EXPECT_NEAR(VapourPressureOf(s, s.X) / (ps * 0.5L), 1.0, 1e-15);
    // mu = RH (P - ps) / (P - pv).
    const Extended mu = 50.0L * (s.Pressure - ps) / (s.Pressure - ps * 0.5L);
    EXPECT_NEAR(DegreeOfSaturationOf(s, s.DB, s.X), mu, 1e-12);
    EXPECT_NEAR(DegreeOfSaturationOf(s, s.DB, HumidityOfDewPoint(s, s.DB)), 100.0, 1e-13);
    EXPECT_EQ(DensityOf(s.V, s.X), static_cast<double>((1.0L + s.X) / s.V));
    EXPECT_EQ(GramsPerKilogram(s.X), static_cast<double>(s.X * 1000.0L));
  }
  // Sea-level density of air at 25 degC and 50 %: about 1.18 kg/m3, lower
  // with altitude.
  MoistAirState sea = test::Initialized();
  SolveState(sea, 1, 25.0, 50.0);
  EXPECT_NEAR(DensityOf(sea.V, sea.X), 1.18, 0.005);
  MoistAirState high = AtHPa(840.0);
  SolveState(high, 1, 25.0, 50.0);
  EXPECT_NEAR(DensityOf(high.V, high.X) / DensityOf(sea.V, sea.X), 840.0 / 1013.25, 0.005);
  // No value where there is none, and no fault.
  const MoistAirState low = AtHPa(400.0);
  EXPECT_TRUE(std::isnan(DegreeOfSaturationOf(low, 90.0, 0.01)));  // past the boiling point
  EXPECT_TRUE(std::isnan(DegreeOfSaturationOf(low, -273.15, 0.01)));
  EXPECT_TRUE(std::isnan(DegreeOfSaturationOf(low, 1e300, 0.01)));
  EXPECT_TRUE(std::isnan(DensityOf(0.0, 0.01)));
}

}  // namespace
}  // namespace vaporin
