// The air-handling steps on hand-checkable cases, their energy balances and
// the errors of steps that cannot be done.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/dew_point.h"
#include "engine/state_solver.h"
#include "process/chain.h"
#include "process/figures.h"
#include "process/steps.h"

namespace vaporin::process {
namespace {

class Steps : public ::testing::Test {
 protected:
  Steps() { InitializeMoistAir(c.initialized); }
  AirPoint At(double db, double rh) {
    return SolvePoint(c.initialized, 1, db, rh, c.control, "test air");
  }
  StepContext c;
};

// A leaving state must be the engine's own: solving its pair X with H again
// gives the same record to the last bit.
void ExpectEngineState(const StepContext& c, const AirPoint& p) {
  MoistAirState again = c.initialized;
  SolveState(again, 23, p.state.X, p.state.H);
  EXPECT_EQ(again.DB, p.state.DB);
  EXPECT_EQ(again.RH, p.state.RH);
  EXPECT_EQ(again.WB, p.state.WB);
  EXPECT_EQ(again.V, p.state.V);
}

TEST_F(Steps, MixingThirtyPercentOutdoorAirByVolume) {
  // Outdoor 35 degC / 60 % (V = 0.90301 m3/kg), return 26 degC / 50 %
  // (V = 0.86174): 30 % of the volume is 0.3 / 0.90301 against 0.7 / 0.86174
  // kg, a dry-air share of 0.2903. The mixed X and H are the weighted means:
  //   X = 0.2903 * 0.021419 + 0.7097 * 0.010486 = 0.013659 kg/kg'
  //   H = 0.2903 * 21.5285 + 0.7097 * 12.6256 = 15.2098 kcal/kg -> 28.65 degC.
  const AirPoint outdoor = At(35, 60);
  const AirPoint room = At(26, 50);
  const double share = MassFractionOfVolumeFraction(outdoor, room, 0.3);
  EXPECT_NEAR(share, 0.2903, 5e-5);
  const AirPoint mixed = Mix(c, outdoor, share, room, 1 - share);
  EXPECT_NEAR(mixed.state.X, 0.013659, 1e-6);
  EXPECT_NEAR(mixed.state.H, 15.2098, 1e-4);
  EXPECT_NEAR(mixed.state.DB, 28.65, 0.005);
  ExpectEngineState(c, mixed);
  // Volume flows at each stream's own V give the same mix.
  const AirPoint byFlows = Mix(c, outdoor, MassFlowOfVolume(outdoor, 3000), room,
                               MassFlowOfVolume(room, 7000));
  EXPECT_NEAR(byFlows.state.X, mixed.state.X, 1e-15);
  EXPECT_NEAR(byFlows.state.H, mixed.state.H, 1e-13);
  // The ends of the mixing line have the streams' X and H (their dry bulb
  // comes back from the pair X with H, to its last bit or so).
  const AirPoint allOutdoor = Mix(c, outdoor, 1, room, 0);
  EXPECT_EQ(allOutdoor.state.X, outdoor.state.X);
  EXPECT_EQ(allOutdoor.state.H, outdoor.state.H);
  EXPECT_NEAR(allOutdoor.state.DB, 35, 1e-12);
  const AirPoint allRoom = Mix(c, outdoor, 0, room, 5);
  EXPECT_EQ(allRoom.state.X, room.state.X);
  EXPECT_EQ(allRoom.state.H, room.state.H);
}

TEST_F(Steps, CoilByApparatusDewPointAndBypassFactor) {
  // ADP 12 degC saturated: X = 0.008722, H = 8.1378. With BF 0.1 from the
  // mixed air above (X 0.013659, H 15.2098):
  //   X2 = 0.1 * 0.013659 + 0.9 * 0.008722 = 0.009216
  //   H2 = 0.1 * 15.2098 + 0.9 * 8.1378 = 8.8450 kcal/kg -> about 13.68 degC.
  const AirPoint outdoor = At(35, 60);
  const AirPoint room = At(26, 50);
  const double share = MassFractionOfVolumeFraction(outdoor, room, 0.3);
  const AirPoint in = Mix(c, outdoor, share, room, 1 - share);
  const CoilResult coil = CoolWithCoil(c, in, 12, 0.1);
  EXPECT_EQ(coil.apparatusDewPoint.state.DB, 12);
  EXPECT_NEAR(coil.leaving.state.X, 0.009216, 1e-6);
  EXPECT_NEAR(coil.leaving.state.H, 8.8450, 1e-4);
  EXPECT_NEAR(coil.leaving.state.DB, 13.68, 0.005);
  EXPECT_TRUE(coil.condenses);
  ExpectEngineState(c, coil.leaving);
  // 10,000 kg/h: water m (X2 - X1) = -44.43 kg/h; m (H2 - H1) = -74.02 kW.
  const StepFigures f = FiguresOf(in.state, coil.leaving.state, 10000);
  EXPECT_NEAR(f.water, -44.43, 0.005);
  EXPECT_NEAR(f.total, -74.02, 0.005);
  EXPECT_NEAR(SensibleHeatRatio(f), 0.5787, 5e-4);

  // The same coil given by its leaving state: the coil line through it meets
  // saturation at the same ADP, and the bypass factor comes back.
  const CoilResult back = CoolToLeaving(c, in, coil.leaving);
  EXPECT_NEAR(back.apparatusDewPoint.state.DB, 12, 1e-6);
  EXPECT_NEAR(back.bypassFactor, 0.1, 1e-6);
  EXPECT_TRUE(back.condenses);
  // A leaving state at constant X does not condense; its ADP is the dew point.
  const AirPoint dryCooled = HeatToDryBulb(c, in, 20);
  const CoilResult sensible = CoolToLeaving(c, in, dryCooled);
  EXPECT_FALSE(sensible.condenses);
  EXPECT_NEAR(sensible.apparatusDewPoint.state.DB, DewPointOf(c.initialized, in.state.X),
              0.01);
}

TEST_F(Steps, SteamHumidifierToFortyPercentAtTwenty) {
  // From 20 degC / 20 % (X 0.002883) to 40 %: steam at 100 degC brings
  // 597.5 + 0.441 * 100 = 641.6 kcal/kg against the 606.3 of the vapour at
  // 20 degC, so the air warms by about (641.6 - 606.3) * 0.0031 / 0.2414 =
  // 0.45 K, and 40 % is met at 20.45 degC with X 0.005954.
  const AirPoint in = At(20, 20);
  const AirPoint out = SteamToRelativeHumidity(c, in, 40);
  EXPECT_NEAR(out.state.RH, 40, 1e-9);
  EXPECT_NEAR(out.state.DB, 20.45, 0.005);
  EXPECT_NEAR(out.state.X, 0.005954, 1e-6);
  ExpectEngineState(c, out);
  // The added enthalpy is that of the steam: m dX hs.
  const StepFigures f = FiguresOf(in.state, out.state, 1000);
  const double steam = 1000 / 3600.0 * (out.state.X - in.state.X) * (597.5 + 0.441 * 100) * 4.1868;
  EXPECT_NEAR(f.total, steam, 1e-9);
  // Steam at the air's own temperature leaves the dry bulb as it was.
  const AirPoint same = SteamToHumidity(c, in, 0.005, 20);
  EXPECT_NEAR(same.state.DB, 20, 1e-9);
}

TEST_F(Steps, EvaporativeHumidifierKeepsTheEnthalpy) {
  const AirPoint in = At(35, 30);
  const AirPoint ts = SolvePoint(c.initialized, 13, 100, in.state.H, c.control, "saturation");
  for (const double e : {0.0, 0.5, 0.8, 1.0}) {
    SCOPED_TRACE(e);
    const AirPoint out = Evaporate(c, in, e);
    EXPECT_EQ(out.state.H, in.state.H);
    EXPECT_NEAR(out.state.DB, 35 - e * (35 - ts.state.DB), 1e-9);
    EXPECT_LE(out.state.RH, 100.005);
  }
}

TEST_F(Steps, HeatRecoveryMovesTheSupplyTowardsTheExhaust) {
  const AirPoint winter = At(0, 80);
  const AirPoint exhaust = At(22, 40);
  // Sensible only, equal flows: 0 + 0.7 * 22 = 15.4 degC at the same X.
  const AirPoint s = RecoverHeat(c, winter, 5000, exhaust, 5000, 0.7);
  EXPECT_NEAR(s.state.DB, 15.4, 1e-12);
  EXPECT_EQ(s.state.X, winter.state.X);
  // An enthalpy wheel also carries the humidity; a smaller exhaust flow
  // carries less: mmin / m = 0.5.
  const AirPoint w = RecoverHeat(c, winter, 5000, exhaust, 2500, 0.7, 0.6);
  EXPECT_NEAR(w.state.DB, 0.35 * 22, 1e-12);
  EXPECT_NEAR(w.state.X, winter.state.X + 0.3 * (exhaust.state.X - winter.state.X), 1e-15);
}

// sensible + latent = total, and the total is m dh, for each kind of step.
TEST_F(Steps, EnergyBalancesClose) {
  const AirPoint in = At(30, 50);
  const AirPoint other = At(20, 40);
  const double m = 7200;
  const struct {
    const char* name;
    std::function<AirPoint()> step;
  } cases[] = {
      {"heat to DB", [&] { return HeatToDryBulb(c, in, 40); }},
      {"heat by power", [&] { return HeatByPower(c, in, -12.5, m); }},
      {"coil", [&] { return CoolWithCoil(c, in, 10, 0.15).leaving; }},
      {"steam to X", [&] { return SteamToHumidity(c, in, 0.016); }},
      {"steam to RH", [&] { return SteamToRelativeHumidity(c, in, 70, 120); }},
      {"evaporative", [&] { return Evaporate(c, in, 0.9); }},
      {"recovery", [&] { return RecoverHeat(c, in, m, other, m, 0.75, 0.5); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const AirPoint out = k.step();
    const StepFigures f = FiguresOf(in.state, out.state, m);
    EXPECT_NEAR(f.total, m / 3600 * (out.state.H - in.state.H) * 4.1868, 1e-9);
    // The split runs through (t2, X1) with the double results: it closes to
    // the rounding of the results, far below a watt.
    EXPECT_NEAR(f.sensible + f.latent, f.total, 1e-6);
    EXPECT_NEAR(f.water, m * (out.state.X - in.state.X), 1e-12);
  }
  // A power given is the power found.
  EXPECT_NEAR(FiguresOf(in.state, HeatByPower(c, in, -12.5, m).state, m).total, -12.5, 1e-9);
  EXPECT_NEAR(KcalPerHour(c.initialized, 1), 859.845, 5e-4);
}

TEST_F(Steps, BadStepsAreRefusedWithTheirReason) {
  const AirPoint in = At(26, 50);  // dew point 14.78 degC
  const AirPoint sat0 = At(0, 100);
  const AirPoint sat40 = At(40, 100);
  const struct {
    const char* name;
    std::function<void()> step;
    const char* message;
  } cases[] = {
      {"ADP above the dew point", [&] { CoolWithCoil(c, in, 16, 0.1); },
       "cooling coil: the apparatus dew point 16.00 °C lies above the entering dew point "
       "14.78 °C: the coil cannot dry this air; cool it sensibly instead"},
      {"bypass factor", [&] { CoolWithCoil(c, in, 10, 1.5); },
       "cooling coil: the bypass factor 1.500 lies outside 0 … 1"},
      {"coil that heats", [&] { CoolToLeaving(c, in, At(30, 30)); },
       "cooling coil: the leaving air (30.00 °C) is not cooler than the entering air (26.00 °C)"},
      {"coil that humidifies", [&] { CoolToLeaving(c, in, At(20, 95)); },
       "cooling coil: the leaving air is more humid than the entering air"},
      {"coil line that runs dry",
       [&] {
         CoolToLeaving(c, At(30, 50),
                       SolvePoint(c.initialized, 2, 29, 0.001, c.control, "leaving"));
       },
       "cooling coil: the coil line does not reach saturation above -60.00 °C"},
      {"sensible cooling below the dew point", [&] { HeatToDryBulb(c, in, 10); },
       "sensible cooling to 10.00 °C goes below the dew point 14.78 °C: the air would "
       "condense; use a cooling coil"},
      {"sensible cooling by a power below the dew point", [&] { HeatByPower(c, in, -30, 1000); },
       "sensible cooling by 30.000 kW goes below the dew point 14.78 °C: the air would condense; "
       "use a cooling coil"},
      {"negative flow", [&] { Mix(c, in, -1, sat0, 1); },
       "mixing: the first stream's flow -1.0 kg/h is negative"},
      {"no flow", [&] { HeatByPower(c, in, 5, 0); },
       "sensible heating or cooling: the flow is 0: no air flows"},
      // Divided by, a flow of next to nothing or a power past any plant's
      // would leave the double range; each is refused with its range.
      {"flow next to none", [&] { HeatByPower(c, in, 5, 1e-300); },
       "sensible heating or cooling: the flow 0.0 kg/h lies below 0.1 kg/h, the least flow a "
       "step takes"},
      {"power past any plant's", [&] { HeatByPower(c, in, 1e300, 1000); },
       "sensible heating or cooling: the power 1E300 kW lies outside −100,000 … 100,000 kW"},
      {"no volume fraction", [&] { MassFractionOfVolumeFraction(in, sat0, 0); },
       "mixing: the volume fraction 0.000 lies outside 0 < f ≤ 1"},
      {"steam past any humidifier's", [&] { SteamToHumidity(c, in, 0.02, 1e300); },
       "steam humidifier: the steam temperature 1E300 °C lies outside 0 … 200 °C"},
      {"a dry bulb no state has", [&] { HeatToDryBulb(c, in, 1e300); },
       "the heated or cooled air: the dry-bulb temperature must lie within −60…100 °C"},
      {"fraction", [&] { MassFractionOfVolumeFraction(in, sat0, 1.2); },
       "mixing: the volume fraction 1.200 lies outside 0 < f ≤ 1"},
      {"steam past saturation", [&] { SteamToHumidity(c, in, 0.03); },
       "the humidified air is past saturation: "},
      {"steam past 100 %", [&] { SteamToRelativeHumidity(c, in, 101); },
       "steam humidifier: 101.00 % lies past saturation"},
      {"steam that dries", [&] { SteamToRelativeHumidity(c, in, 30); },
       "steam humidifier: the target 30.00 % lies below the entering 50.00 %; a humidifier cannot "
       "dry the air"},
      {"efficiency", [&] { Evaporate(c, in, -0.1); },
       "adiabatic humidifier: the saturation efficiency -0.100 lies outside 0 … 1"},
      {"fog", [&] { Mix(c, sat0, 1, sat40, 1); }, "the mixed air is past saturation: "},
      {"wet exchanger", [&] { RecoverHeat(c, At(30, 90), 100, At(10, 50), 100, 0.9, 0); },
       "the supply air after recovery is past saturation: "},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    try {
      k.step();
      ADD_FAILURE() << "no error";
    } catch (const ProcessError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(k.message).size()), k.message);
    }
  }
}

// The numbers of a refusal are in the run's unit system, each in its
// quantity's shown rounding; SI differs from the conventional units in the
// enthalpy alone, which no refusal names.
TEST_F(Steps, RefusalsSpeakTheRunsUnitSystem) {
  using text::UnitSystem;
  const AirPoint in = At(26, 50);  // dew point 14.78 degC, 58.60 degF
  Chain chain;
  chain.flow = {Flow::Kind::kVolume, 2e7};
  const struct {
    const char* name;
    UnitSystem units;
    std::function<void(const StepContext&)> step;
    const char* message;
  } cases[] = {
      {"ADP above the dew point", UnitSystem::kSI, [&](const StepContext& k) { CoolWithCoil(k, in, 16, 0.1); },
       "cooling coil: the apparatus dew point 16.00 °C lies above the entering dew point 14.78 °C"},
      {"ADP above the dew point", UnitSystem::kIP, [&](const StepContext& k) { CoolWithCoil(k, in, 16, 0.1); },
       "cooling coil: the apparatus dew point 60.80 °F lies above the entering dew point 58.60 °F"},
      {"sensible cooling by a power", UnitSystem::kIP,
       [&](const StepContext& k) { HeatByPower(k, in, -30, 1000); },
       "sensible cooling by 102364 Btu/h goes below the dew point 58.60 °F"},
      {"flow next to none", UnitSystem::kIP, [&](const StepContext& k) { HeatByPower(k, in, 5, 1e-300); },
       "sensible heating or cooling: the flow 0.0 lb/h lies below 0.2 lb/h, the least flow a "
       "step takes"},
      {"steam too hot", UnitSystem::kSI, [&](const StepContext& k) { SteamToHumidity(k, in, 0.02, 250); },
       "steam humidifier: the steam temperature 250.00 °C lies outside 0 … 200 °C"},
      {"steam too hot", UnitSystem::kIP, [&](const StepContext& k) { SteamToHumidity(k, in, 0.02, 250); },
       "steam humidifier: the steam temperature 482.00 °F lies outside 32 … 392 °F"},
      {"steam that dries", UnitSystem::kIP, [&](const StepContext& k) { SteamToHumidity(k, in, 0.005); },
       "steam humidifier: the target humidity 0.00500 lb/lb lies below the entering 0.01049 lb/lb"},
      {"a dry bulb no state has", UnitSystem::kIP, [&](const StepContext& k) { HeatToDryBulb(k, in, 1e300); },
       "the heated or cooled air: the dry-bulb temperature must lie within −76…212 °F"},
      {"entering flow past any plant's", UnitSystem::kIP,
       [&](const StepContext& k) { RunChain(k, Prepare(k, chain), in); },
       "the entering flow 11771555.57 cfm lies outside 0.06 … 5,885,777.79 cfm"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.name) + " in " + std::string(text::UnitSystemName(k.units)));
    StepContext run = c;
    run.units = k.units;
    try {
      k.step(run);
      ADD_FAILURE() << "no error";
    } catch (const ProcessError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(k.message).size()), k.message) << e.what();
    }
  }
}

}  // namespace
}  // namespace vaporin::process
