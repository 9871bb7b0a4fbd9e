// The states calculated in this session, as the chart marks them: the last
// one, and the ones before it as a numbered trail of at most 20.
#pragma once

#include <cstddef>
#include <deque>
#include <limits>
#include <optional>
#include <cstdint>

#include "chart/chart_range.h"
#include "engine/moist_air.h"
#include "engine/solved_state.h"
#include "engine/verdict.h"

namespace vaporin::chart {

struct MarkedState {
  // The six results as solved; H in kcal/kg.
  double db = 0, rh = 0, x = 0, h = 0, wb = 0, v = 0;
  // Dew point [degC] over water (DewPointOf): minus infinity for dry air.
  double dp = std::numeric_limits<double>::quiet_NaN();
  bool noSolution = false;   // the scan met no trial: values at its bound
  unsigned notPhysical = 0;  // NotPhysicalReasons bits
  Verdict verdict;           // the engine's verdict on the solve
  std::int32_t pairCode = 0; // the pair the verdict judged (a dew point's: X's)
  double pressure = 760.0;   // the total pressure [mmHg] it was solved at
  int number = 0;            // 1 for the first state since the trail was cleared

  // Drawn in the warning colour, as the calculator marks it.
  bool Warning() const { return noSolution || notPhysical != 0 || !verdict.Clean(); }
  ChartPoint Point() const { return {db, x}; }
};

// The results of `solved` with the engine's verdict on them, as the engine
// judged the entry it was solved from.
MarkedState MarkOf(const SolvedState& solved);

class StateHistory {
 public:
  static constexpr std::size_t kTrailLength = 20;

  // `state` becomes the current one, numbered on from the last; the current
  // one before it joins the trail, whose oldest drops out past 20.
  void Add(MarkedState state);
  // The current state solved again (at another pressure): it keeps its
  // number and place; with none current, nothing happens.
  void ReplaceCurrent(MarkedState state);
  // The current state can no longer be solved: it is dropped, the trail
  // stays.
  void DropCurrent() { current_.reset(); }
  // Forgets the trail and starts the numbering again: the current state,
  // which stays, becomes number 1 and the next one number 2.
  void ClearTrail();

  const std::optional<MarkedState>& Current() const { return current_; }
  // Oldest first.
  const std::deque<MarkedState>& Trail() const { return trail_; }

 private:
  std::optional<MarkedState> current_;
  std::deque<MarkedState> trail_;
  int count_ = 0;
};

}  // namespace vaporin::chart
