// The table of the fifteen pairs against what the solver does with them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "engine/detail/monotone_courses.h"
#include "engine/detail/scan_grid.h"
#include "tests/engine/reference/state_solver_reference.h"
#include "engine/pair_code.h"
#include "tests/engine/engine_test_support.h"

namespace vaporin {
namespace {

TEST(PairCode, EveryTwoOfTheSixHaveOneRowAndNothingElseHasOne) {
  std::set<std::int32_t> codes;
  for (int first = 0; first < 6; ++first) {
    for (int second = first + 1; second < 6; ++second) {
      const PairTraits* traits = TraitsOf(PairCodeOf(first, second));
      ASSERT_NE(traits, nullptr) << first << ", " << second;
      EXPECT_EQ(traits->first, first);
      EXPECT_EQ(traits->second, second);
      codes.insert(traits->code);
    }
  }
  EXPECT_EQ(codes.size(), kPairs.size());
  // What the window forms while fewer than two fields hold numbers, and
  // other numbers the solver ignores.
  for (std::int32_t code : {-11, -1, 0, 6, 9, 10, 11, 22, 29, 39, 46, 49, 54, 55})
    EXPECT_EQ(TraitsOf(code), nullptr) << code;
}

// A state inside the chart, entered as each pair: every row's kind of solve
// shows in the outcome, and a scan leaves its member on its own grid (the
// state's DB and X lie on neither).
TEST(PairCode, TheRowsTellHowTheSolverEnds) {
  MoistAirState state = test::Initialized();
  ASSERT_EQ(SolveStateReference(state, kPairDbRh, 25.0013, 50.0), SolveOutcome::kClosedForm);
  const double values[] = {state.DB, state.RH, state.X, state.H, state.WB, state.V};
  const auto onGrid = [](const detail::ScanGrid& g, const MoistAirState& r) {
    const double value = r.*g.member;
    const auto n = static_cast<std::int32_t>(std::lround((value - g.start) / g.step));
    return g.Value(n) == value;
  };
  for (const PairTraits& pair : kPairs) {
    MoistAirState s = test::Initialized();
    const SolveOutcome outcome =
        SolveStateReference(s, pair.code, values[pair.first], values[pair.second]);
    switch (pair.solve) {
      case PairSolve::kClosedForm:
        EXPECT_EQ(outcome, SolveOutcome::kClosedForm) << pair.code;
        break;
      case PairSolve::kRefused:
        EXPECT_EQ(outcome, SolveOutcome::kRefused) << pair.code;
        break;
      case PairSolve::kHumidityScan:
        EXPECT_EQ(outcome, SolveOutcome::kFound) << pair.code;
        EXPECT_TRUE(onGrid(detail::HumidityGrid(s), s)) << pair.code << ": X " << s.X;
        break;
      case PairSolve::kDryBulbScan:
        EXPECT_EQ(outcome, SolveOutcome::kFound) << pair.code;
        EXPECT_TRUE(onGrid(detail::DryBulbGrid(s), s)) << pair.code << ": DB " << s.DB;
        break;
    }
    // A trial writes X where the scan runs over DB and X is no entry.
    EXPECT_EQ(pair.trialWritesX,
              pair.solve == PairSolve::kDryBulbScan && pair.first != kX && pair.second != kX)
        << pair.code;
    // Bisection is offered for exactly the pairs with a proved course for
    // these entries (written into the record as each case writes them).
    s = test::Initialized();
    double* members[] = {&s.DB, &s.RH, &s.X, &s.H, &s.WB, &s.V};
    *members[pair.first] = values[pair.first];
    *members[pair.second] = values[pair.second];
    EXPECT_EQ(detail::MonotoneCourse(pair.code, s).has_value(),
              pair.strategy == ScanStrategy::kBisection)
        << pair.code;
    EXPECT_EQ(pair.strategy == ScanStrategy::kNone,
              pair.solve == PairSolve::kClosedForm || pair.solve == PairSolve::kRefused)
        << pair.code;
  }
}

}  // namespace
}  // namespace vaporin
