#include "chart/chart_history.h"

#include "engine/dew_point.h"

namespace vaporin::chart {

MarkedState MarkOf(const SolvedState& solved) {
  const MoistAirState& s = solved.record;
  MarkedState m;
  m.db = s.DB;
  m.rh = s.RH;
  m.x = s.X;
  m.h = s.H;
  m.wb = s.WB;
  m.v = s.V;
  m.dp = DewPointOf(s, s.X);
  m.pairCode = solved.pairCode;
  m.pressure = s.Pressure;
  m.verdict = solved.verdict;
  m.noSolution = m.verdict.NoSolution();
  m.notPhysical = m.verdict.NotPhysical();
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
