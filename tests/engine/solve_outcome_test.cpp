#include <gtest/gtest.h>

#include <cstdint>
#include <stop_token>

#include "engine/arithmetic_error.h"
#include "engine/enthalpy_units.h"
#include "engine/physical_check.h"
#include "engine/solved_state.h"
#include "engine/verdict.h"
#include "engine/solve_control.h"
#include "engine/state_solver.h"
#include "tests/engine/engine_test_support.h"

namespace vaporin {
namespace {

using test::Initialized;
using test::SameBits;

TEST(SolveOutcome, TellsAFoundStateFromTheScansBound) {
  struct Case {
    std::int32_t pair;
    double first, second;
    SolveOutcome outcome;
  };
  const Case cases[] = {
      {1, 25, 50, SolveOutcome::kClosedForm},
      {2, 25, 0.00987, SolveOutcome::kClosedForm},
      {23, 0.00987, 12.01, SolveOutcome::kClosedForm},
      {12, 50, 0.00987, SolveOutcome::kFound},
      {12, 100, 0.000001, SolveOutcome::kFound},  // the first trial meets it
      {12, 0, 0.01, SolveOutcome::kAtBound},
      {13, 50, 1000000, SolveOutcome::kAtBound},
      {3, 25, 12.01, SolveOutcome::kFound},
      {34, 12.01, 17.88, SolveOutcome::kRefused},
      {0, 1, 2, SolveOutcome::kIgnored},
      {6, 1, 2, SolveOutcome::kIgnored},
  };
  for (const Case& c : cases) {
    MoistAirState watched = Initialized();
    MoistAirState plain = watched;
    EXPECT_EQ(SolveState(watched, c.pair, c.first, c.second, nullptr, SolveControl{}), c.outcome)
        << "pair " << c.pair;
    SolveState(plain, c.pair, c.first, c.second);
    EXPECT_TRUE(SameBits(watched, plain)) << "pair " << c.pair;
  }
}

TEST(SolveOutcome, AStoppedSolveThrowsItsOwnTypeAndLeavesTheRecord) {
  std::stop_source source;
  source.request_stop();
  SolveControl control;
  control.stop = source.get_token();
  MoistAirState s = Initialized();
  s.DB = 1.5;
  const MoistAirState before = s;
  EXPECT_THROW(SolveState(s, 3, 25, 2e6, nullptr, control), SolveCancelled);
  EXPECT_TRUE(SameBits(s, before));
  // A closed form has nothing to stop.
  EXPECT_EQ(SolveState(s, 1, 25, 50, nullptr, control), SolveOutcome::kClosedForm);
}

TEST(NotPhysical, NamesEachReasonBeyondDisplayRounding) {
  struct Case {
    double DB, RH, X, WB, V;
    unsigned reasons;
  };
  const Case cases[] = {
      {25, 50, 0.00987, 17.88, 0.858, 0},
      {25, 100.004, 0.02, 25, 0.87, 0},  // shows as 100.00
      {25, 100.0051, 0.02, 25, 0.87, kRelativeHumidityAbove100},
      {25, 144.3, 0.02, 30, 0.87, kRelativeHumidityAbove100 | kWetBulbAboveDryBulb},
      {25, 0, -0.000004, 8, 0.84, 0},  // shows as 0.00000
      {1000, 50, -0.62194, 1000, 0.0002, kHumidityBelowZero},
      {1000, 50, -0.62194, 1000, 0.00004, kHumidityBelowZero | kVolumeNotPositive},
      {25, 100, 0.02, 25.009, 0.87, 0},
      {25, 100, 0.02, 25.01, 0.87, kWetBulbAboveDryBulb},
      // The double nearest 100.005 lies below it and shows as 100.00; the
      // next one up shows as 100.01.
      {25, 100.005, 0.02, 25, 0.87, 0},
      {25, 100.00500000000001, 0.02, 25, 0.87, kRelativeHumidityAbove100},
      {25, -0.004, 0, 8, 0.84, 0},
      {25, -0.006, 0, 8, 0.84, kRelativeHumidityBelowZero},
  };
  for (const Case& c : cases) {
    MoistAirState s = Initialized();
    s.DB = c.DB, s.RH = c.RH, s.X = c.X, s.WB = c.WB, s.V = c.V;
    EXPECT_EQ(NotPhysicalReasons(s), c.reasons) << c.DB << " " << c.RH << " " << c.X;
  }
}

TEST(NotPhysical, SaturatedAirOneGridStepPastSaturationIsRealAir) {
  // DB 25 with WB 25: the humidity scan stops one step past saturation.
  MoistAirState s = Initialized();
  const SolveOutcome outcome = SolveState(s, 4, 25, 25, nullptr, SolveControl{});
  ASSERT_EQ(outcome, SolveOutcome::kFound);
  EXPECT_EQ(NotPhysicalReasons(s), kRelativeHumidityAbove100);
  EXPECT_EQ(SolveEntry(Initialized(), 4, 25, 25, nullptr, SolveControl{}).verdict.reasons, 0u);
  // Entered as it is, RH 144.3 is no grid effect.
  EXPECT_EQ(SolveEntry(Initialized(), 4, 25, 30, nullptr, SolveControl{}).verdict.reasons,
            kRelativeHumidityAbove100 | kWetBulbAboveDryBulb);
}

TEST(EnthalpyUnits, ConvertsInExtendedPrecisionAndOverflowsAsAnError) {
  const MoistAirState s = Initialized();
  EXPECT_EQ(KilojoulesFromKcal(s, 12.0061),
            static_cast<double>(static_cast<Extended>(12.0061) * s.KJPerKcal));
  EXPECT_EQ(KcalFromKilojoules(s, 50.28),
            static_cast<double>(static_cast<Extended>(50.28) / s.KJPerKcal));
  EXPECT_THROW(KilojoulesFromKcal(s, 1e308), ArithmeticError);
}

}  // namespace
}  // namespace vaporin
