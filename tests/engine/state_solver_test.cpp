#include "engine/state_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/arithmetic_error.h"
#include "engine/moist_air.h"
#include "tests/engine/engine_test_support.h"

namespace vaporin {
namespace {

// A value as the window shows it: the 18-significant-digit decimal of the
// double, rounded half away from zero to `decimals` places.
std::string Shown(double v, int decimals) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(v));
  std::string digits(1, buf[0]);
  digits.append(buf + 2, 17);
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  const int keep = exponent + 1 + decimals;
  std::string units;  // the value in units of 10^-decimals
  bool up = false;
  if (keep >= 18) {
    units = digits + std::string(keep - 18, '0');
  } else if (keep >= 0) {
    units = digits.substr(0, keep);
    up = digits[keep] >= '5';
  }
  if (up) {
    int i = static_cast<int>(units.size()) - 1;
    for (; i >= 0 && units[i] == '9'; --i) units[i] = '0';
    if (i < 0)
      units.insert(units.begin(), '1');
    else
      ++units[i];
  }
  while (static_cast<int>(units.size()) < decimals + 1) units.insert(units.begin(), '0');
  const std::size_t point = units.size() - decimals;
  std::string text = units.substr(0, point) + "." + units.substr(point);
  if (v < 0 && units.find_first_not_of('0') != std::string::npos) text.insert(text.begin(), '-');
  return text;
}

TEST(ShownTest, RoundsHalfAwayFromZeroOnEighteenDigits) {
  // 25.005 is stored as 25.00499999999999900524, the next double up as
  // 25.00500000000000255795: the stored double decides the halfway digit.
  EXPECT_EQ(Shown(25.005, 2), "25.00");
  EXPECT_EQ(Shown(std::nextafter(25.005, 100.0), 2), "25.01");
  EXPECT_EQ(Shown(-0.004, 2), "0.00");
  EXPECT_EQ(Shown(-60.0, 2), "-60.00");
  EXPECT_EQ(Shown(99.996, 2), "100.00");
  EXPECT_EQ(Shown(0.0098718, 5), "0.00987");
}

// Trial n of a scan grid as the scan forms it.
double GridValue(double start, std::int32_t n, double step) {
  return static_cast<double>(static_cast<Extended>(n) * step + start);
}
constexpr double kTemperatureStep = 0.005;
constexpr double kHumidityStep = 0.000005;

class SolveStateTest : public ::testing::Test {
 protected:
  MoistAirState s = test::WithEarlierResults();
};

// The texts this calculator has always shown for these entries, in field
// order, kept as regression values; nullptr where none is fixed.
struct DisplayCase {
  const char* name;
  std::int32_t pair;
  double first, second;
  const char* db;
  const char* rh;
  const char* x;
  const char* h;
  const char* wb;
  const char* v;
};

const DisplayCase kDisplayCases[] = {
    {"Pair1", 1, 25, 50, "25.00", "50.00", "0.00987", "12.01", "17.88", "0.8580"},
    {"Pair14StopsAt25", 14, 50, 17.88, "25.00", "50.00", "0.00987", "12.01", "17.88", "0.8580"},
    {"Pair12", 12, 50, 0.00987, "25.00", "50.00", "0.00987", "12.01", "17.88", "0.8580"},
    {"Pair3", 3, 25, 12.01, "25.00", "50.04", "0.00988", "12.01", "17.89", "0.8580"},
    {"Pair23", 23, 0.00987, 12.01, "25.02", "49.94", "0.00987", "12.01", "17.89", "0.8581"},
    {"Pair45", 45, 17.88, 0.858, "24.99", "50.05", nullptr, "12.01", "17.88", "0.8580"},
    {"Pair24", 24, 0.003, 5, "10.92", "37.28", "0.00300", "4.43", "5.00", "0.8086"},
    {"Pair24PastTheGap", 24, 0.05575, 43.25, "49.91", "67.89", "0.05575", nullptr, "43.25",
     nullptr},
    {"Pair13ReplacesH", 13, 50, 12.0045, "25.00", "50.00", nullptr, "12.01", nullptr, nullptr},
    {"Pair13HalfwayTrial", 13, 50, 12.008, "25.01", "50.00", nullptr, nullptr, nullptr, nullptr},
    {"Pair3FirstTrial", 3, 25, 5, "25.00", "0.00", "0.00000", "5.00", "8.26", "0.8446"},
    {"Pair12FirstTrial", 12, 100, 0.000001, "-60.00", "100.00", "0.00000", nullptr, nullptr,
     nullptr},
    {"Pair12NoTrialMeets", 12, 0, 0.01, "100.00", "0.00", "0.01000", "30.42", nullptr, "1.0741"},
    {"Pair13NoTrialMeets", 13, 50, 1000000, "100.00", "50.00", "0.62138", "422.68", nullptr,
     nullptr},
};

TEST_F(SolveStateTest, ShowsTheStatesItHasAlwaysShown) {
  for (const DisplayCase& c : kDisplayCases) {
    SCOPED_TRACE(c.name);
    InitializeMoistAir(s);
    SolveState(s, c.pair, c.first, c.second);
    const struct {
      const char* expected;
      double value;
      int decimals;
      const char* field;
    } fields[] = {{c.db, s.DB, 2, "DB"}, {c.rh, s.RH, 2, "RH"}, {c.x, s.X, 5, "X"},
                  {c.h, s.H, 2, "H"},    {c.wb, s.WB, 2, "WB"}, {c.v, s.V, 4, "V"}};
    for (const auto& f : fields) {
      if (f.expected != nullptr) {
        EXPECT_EQ(Shown(f.value, f.decimals), f.expected) << f.field;
      }
    }
  }
}

// Figures given to more digits than the window shows: a member within half a
// unit of the last given digit.
struct DigitsCase {
  const char* name;
  std::int32_t pair;
  double first, second;
  double MoistAirState::*member;
  double expected;
  int decimals;
};

const DigitsCase kDigitsCases[] = {
    {"Pair1X", 1, 25, 50, &MoistAirState::X, 0.0098718, 7},
    {"Pair12H", 12, 50, 0.00987, &MoistAirState::H, 12.0061, 4},
    {"Pair12V", 12, 50, 0.00987, &MoistAirState::V, 0.85802, 5},
    {"Pair12WB", 12, 50, 0.00987, &MoistAirState::WB, 17.883, 3},
    {"Pair23DB", 23, 0.00987, 12.01, &MoistAirState::DB, 25.0158, 4},
    {"Pair23RH", 23, 0.00987, 12.01, &MoistAirState::RH, 49.944, 3},
    {"Pair23WB", 23, 0.00987, 12.01, &MoistAirState::WB, 17.888, 3},
    {"Pair23V", 23, 0.00987, 12.01, &MoistAirState::V, 0.858069, 6},
    {"Pair45DB", 45, 17.88, 0.858, &MoistAirState::DB, 24.9894, 4},
    {"Pair13H", 13, 50, 12.0045, &MoistAirState::H, 12.0072, 4},
};

TEST_F(SolveStateTest, MatchesTheFiguresToTheirGivenDigits) {
  for (const DigitsCase& c : kDigitsCases) {
    SCOPED_TRACE(c.name);
    InitializeMoistAir(s);
    SolveState(s, c.pair, c.first, c.second);
    EXPECT_NEAR(s.*c.member, c.expected, 0.5 * std::pow(10.0, -c.decimals));
  }
}

// Where a scan stops decides the displayed digit, so the stored grid value is
// compared exactly.
struct GridCase {
  const char* name;
  std::int32_t pair;
  double first, second;
  bool humidityScan;
  std::int32_t trial;
};

const GridCase kGridCases[] = {
    {"Pair12Trial17000", 12, 50, 0.00987, false, 17000},
    {"Pair14Trial17000", 14, 50, 17.88, false, 17000},
    {"Pair13Trial17000", 13, 50, 12.0045, false, 17000},
    {"Pair13Trial17001", 13, 50, 12.008, false, 17001},
    {"Pair24PastTheGap", 24, 0.05575, 43.25, false, 21981},
    {"Pair12FirstTrial", 12, 100, 0.000001, false, 0},
    {"Pair12AtTheBound", 12, 0, 0.01, false, 32000},
    {"Pair13AtTheBound", 13, 50, 1000000, false, 32000},
    {"Pair3Trial1976", 3, 25, 12.01, true, 1976},
    {"Pair3FirstTrial", 3, 25, 5, true, 0},
    {"Pair45Trial1975", 45, 17.88, 0.858, true, 1975},
};

TEST_F(SolveStateTest, StopsAtTheFirstTrialThatMeetsTheTest) {
  for (const GridCase& c : kGridCases) {
    SCOPED_TRACE(c.name);
    InitializeMoistAir(s);
    SolveState(s, c.pair, c.first, c.second);
    if (c.humidityScan) {
      EXPECT_EQ(s.X, GridValue(s.HumidityMin, c.trial, kHumidityStep));
    } else {
      EXPECT_EQ(s.DB, GridValue(s.TempMin, c.trial, kTemperatureStep));
    }
  }
}

// Every pair fed two quantities of one state finds that state again, to
// within what one grid step moves each quantity.
TEST_F(SolveStateTest, EveryPairFindsTheStateItsValuesCameFrom) {
  MoistAirState ref{};
  InitializeMoistAir(ref);
  SolveState(ref, 1, 25, 50);
  double MoistAirState::*const members[] = {&MoistAirState::DB, &MoistAirState::RH,
                                            &MoistAirState::X,  &MoistAirState::H,
                                            &MoistAirState::WB, &MoistAirState::V};
  const double tolerance[] = {0.01, 0.05, 0.00001, 0.01, 0.01, 0.0001};
  for (std::int32_t pair : {2, 3, 4, 5, 12, 13, 14, 15, 23, 24, 25, 35, 45}) {
    SCOPED_TRACE(pair);
    InitializeMoistAir(s);
    SolveState(s, pair, ref.*members[pair / 10], ref.*members[pair % 10]);
    for (int q = 0; q < 6; ++q) {
      EXPECT_NEAR(s.*members[q], ref.*members[q], tolerance[q]) << "quantity " << q;
    }
  }
}

TEST_F(SolveStateTest, HalfwayTrialIsTheDoubleJustAbove25005) {
  SolveState(s, 13, 50, 12.008);
  EXPECT_EQ(s.DB, std::nextafter(25.005, 100.0));
  EXPECT_EQ(Shown(s.DB, 2), "25.01");
}

TEST_F(SolveStateTest, DryBulbScanWithoutAMatchEndsAtTheBound) {
  SolveState(s, 13, 50, 1000000);
  EXPECT_EQ(s.DB, 100.0);
  // X belongs to the last evaluated trial, 99.995 degC, not to the bound.
  const double last = GridValue(s.TempMin, 31999, kTemperatureStep);
  const double pv = static_cast<double>(SaturationPressure(s, last) * 50.0 * 0.01);
  EXPECT_EQ(s.X, static_cast<double>(HumidityFromPressure(s, s.Pressure, pv)));
  EXPECT_EQ(s.RH, 50.0);
}

TEST_F(SolveStateTest, HumidityScanWithoutAMatchEndsAtTheBound) {
  SolveState(s, 3, 25, 2000000);
  EXPECT_EQ(s.X, GridValue(s.HumidityMin, 464788127, kHumidityStep));
  EXPECT_GE(s.X, s.HumidityMax);
  EXPECT_LT(GridValue(s.HumidityMin, 464788126, kHumidityStep), s.HumidityMax);
  EXPECT_EQ(s.H, 2000000.0);
}

// The humidity scans of pairs 3 and 5 must stop exactly where the plain loop
// over the relations stops, also where the computed value ties the entry.
TEST_F(SolveStateTest, HumidityScansStopWhereThePlainLoopStops) {
  auto plain = [&](auto meets) {
    double x = s.HumidityMin;
    for (std::int32_t n = 1; x < s.HumidityMax && !meets(x); ++n) {
      x = GridValue(s.HumidityMin, n, kHumidityStep);
    }
    return x;
  };
  const double temperatures[] = {-60, -12.345, 25, 61.7};
  const std::int32_t trials[] = {1, 2, 1975, 31415};
  for (double db : temperatures) {
    for (std::int32_t n : trials) {
      const double xn = GridValue(s.HumidityMin, n, kHumidityStep);
      const double h = static_cast<double>(EnthalpyOf(s, db, xn));
      const double v = static_cast<double>(SpecificVolumeOf(s, db, xn));
      for (double nudge : {-1.0, 0.0, 1.0}) {
        SCOPED_TRACE(::testing::Message() << "DB " << db << " trial " << n << " nudge " << nudge);
        const double hEntered = nudge == 0 ? h : std::nextafter(h, nudge * 1e9);
        const double vEntered = nudge == 0 ? v : std::nextafter(v, nudge * 1e9);
        // Far beyond saturation the wet-bulb temperature computed after the
        // scan may fault; the scan's result stands in X all the same.
        try {
          SolveState(s, 3, db, hEntered);
        } catch (const ArithmeticError&) {
        }
        EXPECT_EQ(s.X, plain([&](double x) { return EnthalpyOf(s, db, x) >= hEntered; }));
        try {
          SolveState(s, 5, db, vEntered);
        } catch (const ArithmeticError&) {
        }
        EXPECT_EQ(s.X,
                  plain([&](double x) { return TemperatureFromVolume(s, vEntered, x) <= db; }));
      }
    }
  }
}

class RecordingNotice : public RefusalNotice {
 public:
  void Refused(Refusal why) override {
    EXPECT_EQ(why, Refusal::kPair);
    ++calls;
  }
  int calls = 0;
};

TEST_F(SolveStateTest, RefusesEnthalpyWithWetBulb) {
  RecordingNotice notice;
  SolveState(s, 34, 12.01, 17.88, &notice);
  EXPECT_EQ(notice.calls, 1);
  EXPECT_EQ(s.DB, 0.0);
  EXPECT_EQ(s.RH, 0.0);
  EXPECT_EQ(s.H, 0.0);
  EXPECT_EQ(s.V, 0.0);
  EXPECT_EQ(s.WB, 17.88);
  EXPECT_EQ(s.X, 0.5);
}

TEST_F(SolveStateTest, RefusalWithoutNoticeShowsNothing) {
  SolveState(s, 34, 12.01, 17.88);
  EXPECT_EQ(s.DB, 0.0);
  EXPECT_EQ(s.V, 0.0);
  EXPECT_EQ(s.WB, 17.88);
  EXPECT_EQ(s.X, 0.5);
}

TEST_F(SolveStateTest, UnknownCodesChangeNothing) {
  RecordingNotice notice;
  for (std::int32_t code : {0, 6, 11, 46, -1, std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(code);
    const MoistAirState before = s;
    SolveState(s, code, 25, 50, &notice);
    EXPECT_EQ(std::memcmp(&before, &s, sizeof s), 0);
  }
  EXPECT_EQ(notice.calls, 0);
}

// A fault ends the calculation at the step where it happens; members written
// before it keep their new values, the rest keep the old ones.
TEST_F(SolveStateTest, FaultInARelationPropagates) {
  // RH at -273.15 degC: the saturation pressure divides by zero.
  EXPECT_THROW(SolveState(s, 2, -273.15, 0.01), ArithmeticError);
  EXPECT_EQ(s.DB, -273.15);
  EXPECT_EQ(s.X, 0.01);
  EXPECT_EQ(s.H, static_cast<double>(EnthalpyOf(s, -273.15, 0.01)));
  EXPECT_EQ(s.RH, 2.5);
  EXPECT_EQ(s.V, 5.5);
  EXPECT_EQ(s.WB, 4.5);

  // An enthalpy that puts the air below absolute zero: the logarithm of the
  // saturation pressure fails.
  MoistAirState t{};
  InitializeMoistAir(t);
  t.RH = 2.5;
  t.WB = 4.5;
  t.V = 5.5;
  EXPECT_THROW(SolveState(t, 23, 0.01, -100), ArithmeticError);
  EXPECT_EQ(t.DB, static_cast<double>(TemperatureFromEnthalpy(t, -100, 0.01)));
  EXPECT_LT(t.DB, -273.15);
  EXPECT_EQ(t.RH, 2.5);
  EXPECT_EQ(t.WB, 4.5);
  EXPECT_EQ(t.V, 5.5);
}

// Humid air that the wet-bulb scans reach only through trials far from the
// state itself. X with WB (pair 24): the dry-bulb scan passes thousands of
// trials beyond saturation, where the wet-bulb iteration gives up. WB with V
// (pair 45): warm humid air has a volume that dry air reaches only above
// TempMax, so the humidity scan starts at trials hotter than any state of
// the range. No such trial may stop the scan, nor end it with an error,
// before the state itself.
TEST_F(SolveStateTest, WetBulbScansFindHotHumidAir) {
  const struct {
    std::int32_t pair;
    double db, rh;
    double dbWithin;  // how close the found DB lies to the state's
  } cases[] = {
      {24, 60, 95, kTemperatureStep},
      {24, 62.5, 90, kTemperatureStep},
      {24, 90, 95, kTemperatureStep},
      {24, 95, 45, kTemperatureStep},
      {24, 99, 10, kTemperatureStep},
      {45, 52.5, 100, 0.01},
      {45, 60, 60, 0.01},
      {45, 90, 95, 0.01},
      {45, 95, 5, 0.01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pair " << c.pair << " DB " << c.db << " RH " << c.rh);
    s = test::Initialized();
    SolveState(s, 1, c.db, c.rh);
    const double first = c.pair == 24 ? s.X : s.WB;
    const double second = c.pair == 24 ? s.WB : s.V;
    EXPECT_EQ(test::ArithmeticErrorOf([&] { SolveState(s, c.pair, first, second); }), "");
    EXPECT_NEAR(s.DB, c.db, c.dbWithin);
    EXPECT_NEAR(s.RH, c.rh, 0.1);
  }
}

// A result beyond the double range overflows where it is rounded to be stored
// or passed on; that member keeps its old value and nothing after it runs.
TEST_F(SolveStateTest, ResultBeyondTheDoubleRangeIsAnOverflow) {
  const struct {
    const char* name;
    std::int32_t pair;
    double first, second;
    double MoistAirState::*unwritten;  // the member whose value overflows
  } cases[] = {
      {"EnthalpyOfHugeHumidity", 2, 25, 1e308, &MoistAirState::H},
      // The vapour pressure SaturationPressure(100) * RH * 0.01 passed on.
      {"VapourPressureOfHugeRH", 1, 100, 1e308, &MoistAirState::X},
      {"DryBulbOfHugeEnthalpy", 23, -0.5, 1e308, &MoistAirState::DB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InitializeMoistAir(s);
    s.DB = 1.5;
    s.X = 0.5;
    s.H = 3.5;
    s.RH = 2.5;
    std::string message;
    try {
      SolveState(s, c.pair, c.first, c.second);
    } catch (const ArithmeticError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, "Floating point overflow");
    EXPECT_TRUE(std::isfinite(s.*c.unwritten));
    EXPECT_EQ(s.RH, c.pair == 1 ? 1e308 : 2.5);
  }
}

// An entry that faults at every trial throws at the first one, with that
// trial standing in the scanned member.
TEST_F(SolveStateTest, ScanFaultsAtTheFirstTrial) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    std::int32_t pair;
    double first, second;
    bool humidityScan;
  } cases[] = {
      {"EnthalpyAtInfiniteDB", 3, inf, 10, true},  // inf * 0 at X = 0
      {"EnthalpyAgainstNaN", 3, 25, nan, true},
      {"VolumeAgainstNaN", 5, nan, 0.85, true},
      {"RelativeHumidityAgainstNaN", 12, nan, 0.01, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InitializeMoistAir(s);
    EXPECT_THROW(SolveState(s, c.pair, c.first, c.second), ArithmeticError);
    if (c.humidityScan) {
      EXPECT_EQ(s.X, s.HumidityMin);
    } else {
      EXPECT_EQ(s.DB, s.TempMin);
    }
  }
}

}  // namespace
}  // namespace vaporin
