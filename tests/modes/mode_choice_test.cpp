#include "modes/mode_year.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/pair_code.h"
#include "process/figures.h"
#include "tests/support/year_of_hours.h"

namespace vaporin::modes {
namespace {

MoistAirState Sea() {
  MoistAirState s{};
  InitializeMoistAir(s);
  return s;
}

process::AirPoint Air(const MoistAirState& s, double db, double rh) {
  return process::SolvePoint(s, kPairDbRh, db, rh, OnCallingThread(), "test air");
}

// The recommended envelope of the data-centre guidelines: 18-27 degC, dew
// point -9 to 15 degC, RH at most 60 %.
Envelope Recommended() {
  Envelope e;
  e.name = "recommended";
  e.dryBulbMin = 18;
  e.dryBulbMax = 27;
  e.dewPointMin = -9;
  e.dewPointMax = 15;
  e.relativeHumidityMax = 60;
  return e;
}

// Climates with a known answer. Return air 35 degC and 25 %; a supply at
// 24 degC; the usual order of modes.
TEST(ModeChoice, ConstructedClimatesFindTheirMode) {
  const MoistAirState s = Sea();
  const process::StepContext c{s, OnCallingThread()};
  const struct {
    const char* what;
    double db, rh;
    double minShare;
    Envelope envelope;
    Mode mode;
  } cases[] = {
      // Cool and moderate: outdoor air mixed in brings the supply to 24 degC.
      {"10 degC, 50 %", 10, 50, 0.1, Recommended(), Mode::kEconomizer},
      // Hot and dry: mixing cannot cool, the evaporative cooler can, and the
      // wider envelope (dew point up to 21 degC, RH 80 %) takes its moist air.
      {"40 degC, 15 %", 40, 15, 0.1,
       [] { Envelope e = Recommended(); e.name = "A2"; e.dryBulbMin = 10; e.dryBulbMax = 35;
            e.dewPointMax = 21; e.relativeHumidityMax = 80; return e; }(),
       Mode::kDirectEvaporative},
      // Warm and humid: only a coil dries it, and it is reheated to 24 degC.
      {"30 degC, 80 %", 30, 80, 0.1, Recommended(), Mode::kMechanical},
      // Cold with all outdoor air: heated and humidified.
      {"-10 degC, 80 %", -10, 80, 1.0,
       [] { Envelope e = Recommended(); e.dewPointMin = 2; return e; }(), Mode::kHeating},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ModeSettings m;
    m.minOutdoorShare = k.minShare;
    const EnvelopeTest env(s, k.envelope);
    const HourChoice h = ChooseMode(c, env, m, Air(s, k.db, k.rh), Air(s, 35, 25));
    ASSERT_TRUE(h.served) << h.why;
    EXPECT_EQ(ModeName(h.mode), ModeName(k.mode));
    EXPECT_TRUE(env.Inside(h.supply));
  }
}

// Each mode's loads balance the enthalpy and the water of its air.
TEST(ModeChoice, LoadsBalanceTheAirStreams) {
  const MoistAirState s = Sea();
  const process::StepContext c{s, OnCallingThread()};
  ModeSettings m;
  m.massFlow = 3600;  // 1 kg/s: kW equal kJ/kg
  const process::AirPoint back = Air(s, 35, 25);

  // Mechanical: coil plus reheat take the mix to the supply.
  const EnvelopeTest env(s, Recommended());
  const process::AirPoint humid = Air(s, 30, 80);
  const HourChoice mech = ChooseMode(c, env, m, humid, back);
  ASSERT_TRUE(mech.served);
  ASSERT_EQ(mech.mode, Mode::kMechanical);
  const process::AirPoint mixed = process::Mix(c, back, 1 - m.minOutdoorShare, humid, m.minOutdoorShare);
  const double dh = (mech.supply.state.H - mixed.state.H) * s.KJPerKcal;
  EXPECT_NEAR(mech.loads.coil + mech.loads.heating, dh, 1e-9);
  EXPECT_LT(mech.loads.coil, 0);
  EXPECT_GT(mech.loads.heating, 0);
  EXPECT_NEAR(mech.supply.state.DB, m.supplyDryBulb, 1e-9);

  // Economizer: the share reaches the supply dry bulb.
  const HourChoice eco = ChooseMode(c, env, m, Air(s, 10, 50), back);
  ASSERT_EQ(eco.mode, Mode::kEconomizer);
  EXPECT_NEAR(eco.supply.state.DB, m.supplyDryBulb, 1e-9);
  EXPECT_GT(eco.outdoorShare, m.minOutdoorShare);
  EXPECT_LT(eco.outdoorShare, 1);

  // Heating and humidification: heat and steam bring the air's enthalpy and water.
  Envelope dryLimit = Recommended();
  dryLimit.dewPointMin = 2;
  const EnvelopeTest dry(s, dryLimit);
  m.minOutdoorShare = 1;
  const process::AirPoint cold = Air(s, -10, 80);
  const HourChoice heat = ChooseMode(c, dry, m, cold, back);
  ASSERT_EQ(heat.mode, Mode::kHeating);
  EXPECT_NEAR(heat.loads.humidifier, (heat.supply.state.X - cold.state.X) * m.massFlow, 1e-9);
  EXPECT_GT(heat.loads.heating, 0);
  // Steam brings its own enthalpy on top of the heater's.
  EXPECT_GT((heat.supply.state.H - cold.state.H) * s.KJPerKcal, heat.loads.heating);
}

TEST(ModeChoice, AnHourNoModeServesSaysWhatEachGave) {
  const MoistAirState s = Sea();
  const process::StepContext c{s, OnCallingThread()};
  ModeSettings m;
  m.order = {Mode::kEconomizer, Mode::kDirectEvaporative};
  const HourChoice h =
      ChooseMode(c, EnvelopeTest(s, Recommended()), m, Air(s, 32, 70), Air(s, 35, 25));
  EXPECT_FALSE(h.served);
  EXPECT_EQ(h.why, "economizer: outside recommended; direct-evaporative: outside recommended");
}

TEST(ModeChoice, SettingsAndEnvelopesOutOfRangeAreNamed) {
  const struct {
    ModeSettings m;
    const char* message;
  } cases[] = {
      {[] { ModeSettings m; m.massFlow = 0; return m; }(), "modes: the flow must be above 0 kg/h"},
      {[] { ModeSettings m; m.minOutdoorShare = 1.5; return m; }(),
       "modes: the minimum outdoor share must lie from 0 to 1"},
      {[] { ModeSettings m; m.bypassFactor = 1; return m; }(),
       "modes: the bypass factor must lie from 0 to below 1"},
      {[] { ModeSettings m; m.order = {Mode::kHeating, Mode::kHeating}; return m; }(),
       "modes: a mode is named twice"},
  };
  for (const auto& k : cases) {
    try {
      CheckSettings(k.m);
      ADD_FAILURE() << "accepted: " << k.message;
    } catch (const process::ProcessError& e) {
      EXPECT_STREQ(e.what(), k.message);
    }
  }
  Envelope upsideDown = Recommended();
  upsideDown.dryBulbMin = 30;
  try {
    EnvelopeTest(Sea(), upsideDown);
    ADD_FAILURE() << "accepted";
  } catch (const process::ProcessError& e) {
    EXPECT_STREQ(e.what(), "recommended: the lower limit of DB lies above the upper one");
  }
}

// A year of made-up hours: the hours by month add up, and one thread gives
// the same bytes as many.
TEST(ModeYear, AYearSumsItsHoursAndIsTheSameOnEveryThreadCount) {
  const MoistAirState s = Sea();
  std::vector<HourInput> hours;
  for (const testing_support::MadeUpHour& h : testing_support::MadeUpYear()) {
    hours.push_back({Air(s, h.db, h.rh), h.month, h.hourOfDay, 1.0});
  }
  ASSERT_EQ(hours.size(), 8760u);
  const ModeSettings m;
  const YearResult one = RunYear(hours, Recommended(), m, ReturnAir{}, 1);
  const YearResult all = RunYear(hours, Recommended(), m, ReturnAir{}, 0);

  double total = one.unservedHours;
  for (const ModeTally& t : one.byMode) total += t.hours;
  EXPECT_DOUBLE_EQ(total, 8760);
  double byMonth = 0;
  for (const auto& row : one.hoursByMonth) for (double h : row) byMonth += h;
  EXPECT_DOUBLE_EQ(byMonth, 8760);
  EXPECT_GT(one.byMode[static_cast<int>(Mode::kEconomizer)].hours, 0);
  EXPECT_GT(one.byMode[static_cast<int>(Mode::kMechanical)].hours, 0);

  ASSERT_EQ(one.hours.size(), all.hours.size());
  for (std::size_t i = 0; i < one.hours.size(); ++i) {
    ASSERT_EQ(one.hours[i].served, all.hours[i].served) << i;
    ASSERT_EQ(std::memcmp(&one.hours[i].loads, &all.hours[i].loads, sizeof(HourLoads)), 0) << i;
    ASSERT_EQ(one.hours[i].supply.state.X, all.hours[i].supply.state.X) << i;
  }
  for (int k = 0; k < kModeCount; ++k) {
    EXPECT_EQ(std::memcmp(&one.byMode[k], &all.byMode[k], sizeof(ModeTally)), 0) << k;
  }
}

}  // namespace
}  // namespace vaporin::modes
