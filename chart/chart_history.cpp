#include "chart/chart_history.h"

#include "engine/dew_point.h"

namespace vaporin::chart {

MarkedState MarkOf(const SolvedState& solved) {
  const MoistAirState& s = solved.record;
  return MarkedState{.db = s.DB, .rh = s.RH, .x = s.X, .h = s.H, .wb = s.WB, .v = s.V,
                     .dp = DewPointOf(s, s.X),
                     .noSolution = solved.verdict.NoSolution(),
                     .notPhysical = solved.verdict.NotPhysical(),
                     .verdict = solved.verdict,
                     .pairCode = solved.pairCode,
                     .pressure = s.Pressure,
                     .number = 0};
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
