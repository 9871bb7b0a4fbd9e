#include "chart/chart_history.h"

#include <gtest/gtest.h>

#include "chart/chart_model.h"
#include "engine/physical_check.h"
#include "engine/state_solver.h"

namespace vaporin::chart {
namespace {

MarkedState At(double db, double x) {
  MarkedState m;
  m.db = db;
  m.x = x;
  return m;
}

TEST(StateHistory, KeepsTheLastStateAndTwentyBeforeIt) {
  StateHistory history;
  for (int i = 0; i < 25; ++i) history.Add(At(i, 0.01));
  ASSERT_TRUE(history.Current());
  EXPECT_EQ(history.Current()->number, 25);
  ASSERT_EQ(history.Trail().size(), StateHistory::kTrailLength);
  EXPECT_EQ(history.Trail().front().number, 5);
  EXPECT_EQ(history.Trail().back().number, 24);
  history.ClearTrail();
  EXPECT_TRUE(history.Trail().empty());
  // The numbering starts again: the state kept is 1 when it joins the trail.
  EXPECT_EQ(history.Current()->number, 1);
  history.Add(At(1, 0.01));
  EXPECT_EQ(history.Current()->number, 2);
  ASSERT_EQ(history.Trail().size(), 1u);
  EXPECT_EQ(history.Trail().front().number, 1);
  // Clearing an empty history is harmless and numbers from 1.
  StateHistory empty;
  empty.ClearTrail();
  empty.Add(At(1, 0.01));
  EXPECT_EQ(empty.Current()->number, 1);
}

// The mark shows what the engine said of the solve, without judging again.
TEST(MarkOf, CarriesTheEnginesVerdict) {
  MoistAirState s{};
  InitializeMoistAir(s);
  const struct {
    std::int32_t pair;
    double first, second;
    unsigned reasons;
    bool noSolution;
  } cases[] = {
      {1, 20, 50, 0, false},
      {2, 20, 0.018, kRelativeHumidityAbove100, false},  // beyond saturation
      // DB 30 with WB 5 comes back as dry air, which has WB 10.52.
      {4, 30, 5, kSecondNotHeld, false},
      {12, 0, 0.01, kNoSolution, true},  // no trial meets RH 0
  };
  for (const auto& c : cases) {
    const SolvedState solved = SolveEntry(s, c.pair, c.first, c.second, nullptr, {});
    const MarkedState m = MarkOf(solved);
    EXPECT_EQ(m.verdict.reasons, solved.verdict.reasons) << c.pair;
    EXPECT_EQ(m.verdict.reasons & c.reasons, c.reasons) << c.pair;
    EXPECT_EQ(m.Warning(), c.reasons != 0) << c.pair;
    EXPECT_EQ(m.noSolution, c.noSolution) << c.pair;
    EXPECT_EQ(m.notPhysical, solved.verdict.NotPhysical()) << c.pair;
    EXPECT_EQ(m.pairCode, c.pair);
    EXPECT_EQ(m.db, solved.record.DB);
  }
  // A dew point's entry is marked as the engine judged it: the pair of X.
  const MarkedState dew = MarkOf(SolveEntry(s, 16, 63, -67.7, nullptr, {}));
  EXPECT_EQ(dew.pairCode, 12);
  EXPECT_TRUE(dew.Warning());
}

TEST(ChartModel, WidensForANewStateAndResetsAroundIt) {
  ChartModel model;
  model.AddState(At(80.0, 0.19));
  EXPECT_TRUE(model.Range().Contains({80.0, 0.19}));
  model.SetRange(kDefaultRange);
  model.ResetRange();
  EXPECT_TRUE(model.Range().Contains({80.0, 0.19}));
  model.AddState(At(150.0, 0.01));
  EXPECT_TRUE(model.CurrentOutsideChart());
  EXPECT_EQ(model.Curves().range, model.Range());
}

}  // namespace
}  // namespace vaporin::chart
