#include "chart/chart_history.h"

#include "engine/dew_point.h"
#include "engine/verdict.h"

namespace vaporin::chart {

MarkedState MarkOf(const MoistAirState& solved, SolveOutcome outcome) {
  MarkedState m;
  m.db = solved.DB;
  m.rh = solved.RH;
  m.x = solved.X;
  m.h = solved.H;
  m.wb = solved.WB;
  m.v = solved.V;
  m.dp = DewPointOf(solved, solved.X);
  m.pairCode = solved.PairCode;
  m.pressure = solved.Pressure;
  m.verdict = JudgeSolve(solved, solved.PairCode, solved.FirstValue, solved.SecondValue, outcome);
  m.noSolution = (m.verdict.reasons & kNoSolution) != 0;
  m.notPhysical = m.verdict.reasons & (kNotRealAir & ~kDryBulbOutOfRange);
  return m;
}

void StateHistory::Add(MarkedState state) {
  state.number = ++count_;
  if (current_) {
    trail_.push_back(*current_);
    while (trail_.size() > kTrailLength) trail_.pop_front();
  }
  current_ = state;
}

void StateHistory::ReplaceCurrent(MarkedState state) {
  if (!current_) return;
  state.number = current_->number;
  current_ = state;
}

void StateHistory::ClearTrail() {
  trail_.clear();
  count_ = 0;
  if (current_) current_->number = ++count_;
}

}  // namespace vaporin::chart
