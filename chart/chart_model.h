// Everything the chart shows, kept together: the engine's constants, the
// range on show, the enthalpy unit, the calculated states and the curves,
// rebuilt only when the range or the unit changes.
#pragma once

#include "chart/chart_curves.h"
#include "chart/chart_history.h"
#include "chart/chart_range.h"
#include "engine/moist_air.h"

namespace vaporin::chart {

class ChartModel {
 public:
  ChartModel();

  const MoistAirState& Constants() const { return constants_; }
  const ChartRange& Range() const { return range_; }
  EnthalpyUnit Unit() const { return unit_; }
  const StateHistory& History() const { return history_; }
  // The curves for the current range and unit.
  const ChartCurves& Curves();

  // A newly calculated state: marked, and the range widened to show it.
  void AddState(const MarkedState& state);
  void ClearTrail() { history_.ClearTrail(); }
  void SetUnit(EnthalpyUnit unit);
  // The total pressure [mmHg] the curves, scales and readout are drawn at
  // (760 at start); one outside the supported range is ignored.
  void SetPressure(double mmHg);
  double Pressure() const { return constants_.Pressure; }
  void SetRange(const ChartRange& range);
  // Back to the default range, widened for the current state.
  void ResetRange();
  // Whether the current state lies outside every range the chart can show.
  bool CurrentOutsideChart() const;

 private:
  MoistAirState constants_{};
  ChartRange range_ = kDefaultRange;
  EnthalpyUnit unit_ = EnthalpyUnit::kKcalPerKg;
  StateHistory history_;
  ChartCurves curves_;
  bool curvesValid_ = false;
};

}  // namespace vaporin::chart
