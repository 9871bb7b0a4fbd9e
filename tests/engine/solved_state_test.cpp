// One entry solved and judged: dew point entries judged as the pair of the X
// they fix, a closed-form DB put on the range, an entered DB outside the
// range said as that, and the solve reached through a caller's seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/arithmetic_error.h"
#include "engine/dew_point.h"
#include "engine/pair_code.h"
#include "engine/solved_state.h"
#include "engine/state_solver.h"
#include "engine/wet_bulb.h"
#include "tests/engine/engine_test_support.h"

namespace vaporin {
namespace {

using test::Initialized;

constexpr std::int32_t DewPointWith(int quantity) { return 10 * quantity + kDewPointEntry; }

// Each quantity with a dew point: held where a state has both, and where
// none has them the state's own value and the reason, as for any pair. The
// pinned rows once came back "ok" with the entered value copied at -60 degC.
TEST(SolvedState, DewPointEntriesAreJudgedAsThePairOfTheirHumidity) {
  struct Case {
    int other;
    double value, dp;
    std::int32_t pair;
    unsigned reasons;  // those the verdict must give (and no more)
    double own;        // the state's own value of the other entry
  };
  const Case cases[] = {
      {kDB, 25, 15, kPairDbX, 0, 25},
      {kRH, 50, 13.9, kPairRhX, 0, 49.99},
      {kH, 12, 14, kPairXH, 0, 12},
      {kWB, 18, 14, kPairXWb, 0, 18},
      {kV, 0.86, 14, kPairXV, 0, 0.86},
      // Pinned at -60 degC, where that X has RH 35.87 and V 0.6046.
      {kRH, 63, -67.7, kPairRhX, kFirstNotHeld, 35.87},
      {kV, 0.5, -20, kPairXV, unsigned{kSecondNotHeld} | kRelativeHumidityAbove100 | kWetBulbAboveDryBulb,
       0.6046},
      {kWB, -70, -20, kPairXWb, unsigned{kSecondNotHeld} | kRelativeHumidityAbove100, -57.85},
      // No trial reaches RH 0: the bound, as for RH with X.
      {kRH, 0, 10, kPairRhX, kNoSolution | kFirstNotHeld, 1.21},
  };
  const MoistAirState start = Initialized();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.other) + " " + std::to_string(c.value) + " DP " +
                 std::to_string(c.dp));
    const SolvedState solved = SolveEntry(start, DewPointWith(c.other), c.value, c.dp, nullptr, {});
    ASSERT_TRUE(solved.Solved());
    EXPECT_EQ(solved.pairCode, c.pair);
    EXPECT_EQ(solved.verdict.reasons, c.reasons);
    const int k = c.other == kDB || c.other == kRH ? 0 : 1;  // the other entry's place
    const EntryCheck& entry = solved.verdict.entries[static_cast<std::size_t>(k)];
    EXPECT_EQ(entry.quantity, c.other);
    EXPECT_EQ(entry.entered, c.value);
    EXPECT_NEAR(entry.value, c.own, 0.005);
    // The dew point itself always holds: its X is the one the solve keeps,
    // and the check says which dew point gave it.
    EXPECT_TRUE(solved.verdict.Holds(1 - k));
    EXPECT_EQ(solved.verdict.entries[static_cast<std::size_t>(1 - k)].dewPoint, c.dp);
    EXPECT_TRUE(std::isnan(entry.dewPoint));
    EXPECT_EQ(solved.record.X, HumidityOfDewPoint(start, c.dp));
  }
}

// WB with a dew point just above 0 degC: the entered WB below DP is air past
// saturation, and a WB the state does not have is said with the state's own,
// never shown as held.
TEST(SolvedState, WetBulbWithADewPointNearZeroHoldsOrSaysTheStatesOwn) {
  const MoistAirState start = Initialized();
  for (double dp : {0.5, 1.2, 2.0, 3.0})
    for (double wb = 0.05; wb < 3.5; wb += 0.15) {
      const SolvedState solved = SolveEntry(start, DewPointWith(kWB), wb, dp, nullptr, {});
      const MoistAirState& s = solved.record;
      const double own = WetBulbOf(s, s.DB, s.X);
      EXPECT_EQ(solved.verdict.entries[1].value, own) << wb << " " << dp;
      if (solved.verdict.Clean()) {
        EXPECT_LE(std::fabs(own - wb), 0.055) << wb << " " << dp;
      }
      if (wb < dp - 0.1) {
        EXPECT_FALSE(solved.verdict.RealAir()) << wb << " " << dp;
      }
    }
}

// Where only the rounding of X with H, or a humidity step's worth of DB for
// WB with V, puts DB past an end of the range, the state is that at the end
// with the same X and the entries as entered: it shows in black and can be
// entered again.
TEST(SolvedState, AComputedDryBulbPastTheRangeByRoundingIsPutOnIt) {
  const MoistAirState start = Initialized();
  const struct {
    std::int32_t pair;
    double first, second, bound;
  } cases[] = {{kPairXH, 0.0, -14.40, -60.0},
               {kPairXH, 6.6e-05, 24.042345600000001, 100.0},
               // Saturated air at -60 degC, its WB and V entered again.
               {kPairWbV, -60.028606463975144, 0.60382799852206337, -60.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pair) + " " + std::to_string(c.bound));
    // The plain solve lands just past the bound.
    MoistAirState plain = start;
    SolveState(plain, c.pair, c.first, c.second);
    ASSERT_NE(plain.DB, c.bound);
    ASSERT_NEAR(plain.DB, c.bound, 0.002);
    const SolvedState solved = SolveEntry(start, c.pair, c.first, c.second, nullptr, {});
    const MoistAirState& s = solved.record;
    EXPECT_EQ(s.DB, c.bound);
    EXPECT_EQ(s.X, plain.X);
    EXPECT_TRUE(solved.verdict.Clean()) << solved.verdict.reasons;
    const PairTraits& pair = *TraitsOf(c.pair);
    const double values[] = {s.DB, s.RH, s.X, s.H, s.WB, s.V};
    EXPECT_EQ(values[pair.first], c.first);
    EXPECT_EQ(values[pair.second], c.second);
    // Entered again by its DB and X: the same state, and nothing against it.
    const SolvedState again = SolveEntry(start, kPairDbX, s.DB, s.X, nullptr, {});
    EXPECT_TRUE(again.verdict.Clean());
    EXPECT_EQ(again.record.RH, s.RH);
    EXPECT_NEAR(again.record.H, s.H, 0.005);
    EXPECT_NEAR(again.record.WB, s.WB, 0.055);
    EXPECT_NEAR(again.record.V, s.V, 0.00005);
  }
  // Farther out it is no rounding: outside the range.
  EXPECT_TRUE(SolveEntry(start, kPairXH, 0.0, -14.41, nullptr, {}).verdict.DryBulbOutOfRange());
}

// A fault of an entered DB outside the range is that range, with nothing
// solved; any other fault is thrown, as the solve throws it.
TEST(SolvedState, AFaultIsTheEntrysRangeOnlyWhereTheEnteredDryBulbIsOutsideIt) {
  const MoistAirState start = Initialized();
  const SolvedState cold = SolveEntry(start, kPairDbX, -273.15, 0.01, nullptr, {});
  EXPECT_FALSE(cold.Solved());
  EXPECT_TRUE(cold.verdict.EntryOutOfRange());
  EXPECT_EQ(cold.record.DB, -273.15);  // the members written before the fault
  // Entered outside but solved: the state, marked.
  const SolvedState hot = SolveEntry(start, kPairDbRh, 1000, 50, nullptr, {});
  EXPECT_TRUE(hot.Solved());
  EXPECT_TRUE(hot.verdict.EntryOutOfRange());
  EXPECT_TRUE(hot.verdict.DryBulbOutOfRange());
  // A DB the solve computes is no entry: its fault is thrown.
  EXPECT_THROW(SolveEntry(start, kPairXH, 0.01, -100, nullptr, {}), ArithmeticError);
  // Refused and ignored: nothing solved, no range.
  for (std::int32_t code : {std::int32_t{kPairHWb}, std::int32_t{0}, DewPointWith(kX)}) {
    const SolvedState none = SolveEntry(start, code, 500, 10, nullptr, {});
    EXPECT_FALSE(none.Solved()) << code;
    EXPECT_FALSE(none.verdict.EntryOutOfRange()) << code;
  }
}

// A dew point above TempMax or at or below absolute zero is no air's at any
// pressure: refused as outside its range with nothing solved, never a fault
// (past the boiling point its humidity would be negative, at -273.15 degC a
// division by zero). TempMax itself and the coldest dew points are states.
TEST(SolvedState, ADewPointOutsideItsRangeIsTheEntrysRangeNotAFault) {
  for (double mmHg : {301.0, 760.0, 825.0}) {
    SCOPED_TRACE(mmHg);
    const MoistAirState start = Initialized(mmHg);
    const double above = std::nextafter(start.TempMax, HUGE_VAL);
    for (int other : {kDB, kRH, kH, kWB, kV}) {
      for (double dp : {above, start.TempMax + 0.5, 101.0, 150.0, 1e300, HUGE_VAL, -273.15, -300.0,
                        -HUGE_VAL, std::nan("")}) {
        const SolvedState solved = SolveEntry(start, DewPointWith(other), 25.0, dp, nullptr, {});
        EXPECT_FALSE(solved.Solved()) << other << " " << dp;
        EXPECT_TRUE(solved.verdict.DewPointOutOfRange()) << other << " " << dp;
        EXPECT_TRUE(solved.verdict.EntryOutOfRange()) << other << " " << dp;
        EXPECT_EQ(solved.pairCode, DewPointWith(other));
      }
    }
    for (double dp : {start.TempMax, -273.0, -250.0}) {
      const SolvedState solved = SolveEntry(start, DewPointWith(kDB), start.TempMax, dp, nullptr, {});
      EXPECT_TRUE(solved.Solved()) << dp;
      EXPECT_FALSE(solved.verdict.EntryOutOfRange()) << dp;
      EXPECT_EQ(solved.record.X, HumidityOfDewPoint(start, dp)) << dp;
    }
  }
}

// The window solves through its own seam: a dew point reaches it as the
// pair of X, and the outcome the seam reports is the one judged.
TEST(SolvedState, SolvesThroughTheCallersSeam) {
  const MoistAirState start = Initialized();
  struct Call {
    std::int32_t pair;
    double first, second;
  };
  std::vector<Call> calls;
  const PairSolver seam = [&](MoistAirState& record, std::int32_t pair, double first,
                              double second, RefusalNotice* notice, const SolveControl& control) {
    calls.push_back({pair, first, second});
    SolveState(record, pair, first, second, notice, control);
    return SolveOutcome::kAtBound;
  };
  const SolvedState solved = SolveEntry(start, DewPointWith(kRH), 50, 13.9, nullptr, {}, seam);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].pair, kPairRhX);
  EXPECT_EQ(calls[0].first, 50);
  EXPECT_EQ(calls[0].second, HumidityOfDewPoint(start, 13.9));
  EXPECT_EQ(solved.outcome, SolveOutcome::kAtBound);
  // Told it stands at its bound while it holds both entries: the bound is
  // the answer, and nothing is said against it.
  EXPECT_TRUE(solved.verdict.Clean());
}

}  // namespace
}  // namespace vaporin
