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

TEST(MarkOf, CarriesTheCalculatorsWarnings) {
  MoistAirState s{};
  InitializeMoistAir(s);
  s.DB = 20;
  s.RH = 120;  // beyond saturation
  s.X = 0.018;
  s.V = 0.85;
  s.WB = 19;
  const MarkedState m = MarkOf(s, SolveOutcome::kFound);
  EXPECT_EQ(m.notPhysical, kRelativeHumidityAbove100);
  EXPECT_TRUE(m.Warning());
  s.RH = 50;
  EXPECT_FALSE(MarkOf(s, SolveOutcome::kFound).Warning());
  EXPECT_TRUE(MarkOf(s, SolveOutcome::kAtBound).Warning());
}

// The marker is judged for the pair the record holds: DB 30 with WB 5
// comes back as dry air, which has WB 10.52, so it is marked.
TEST(MarkOf, CarriesTheVerdictOnTheEnteredPair) {
  MoistAirState s{};
  InitializeMoistAir(s);
  s.PairCode = 4;
  s.FirstValue = 30;
  s.SecondValue = 5;
  const SolveOutcome outcome = SolveState(s, 4, 30, 5, nullptr, SolveControl{});
  const MarkedState m = MarkOf(s, outcome);
  EXPECT_EQ(m.verdict.reasons, kSecondNotHeld);
  EXPECT_TRUE(m.Warning());
  EXPECT_FALSE(m.noSolution);
  EXPECT_EQ(m.notPhysical, 0u);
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
