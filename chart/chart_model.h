// Everything the chart shows, kept together: the engine's constants, the
// range on show, the enthalpy unit, the calculated states and the curves,
// rebuilt only when the range or the unit changes.
#pragma once

#include <vector>

#include "chart/chart_curves.h"
#include "chart/chart_data.h"
#include "chart/chart_history.h"
#include "chart/chart_zone.h"
#include "chart/chart_zone_stats.h"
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
  // The current state solved again, or dropped (StateHistory).
  void ReplaceCurrentState(const MarkedState& state);
  void DropCurrentState() { history_.DropCurrent(); }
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

  // Zones on show, in the order they were added.
  const std::vector<Zone>& Zones() const { return zones_; }
  void AddZone(Zone zone);
  // Removes the zone named `name`; false when there is none.
  bool RemoveZone(const std::string& name);
  void ClearZones();

  // Data on show: the rows that pass the filter, and the statistics of those
  // rows against the zones.
  const DataSet& Data() const { return data_; }
  void SetData(DataSet data);
  void ClearData() { SetData(DataSet{}); }
  const DataFilter& Filter() const { return filter_; }
  void SetFilter(const DataFilter& filter);
  // Indices into Data().points, in file order.
  const std::vector<std::size_t>& VisibleRows();
  const DataStats& Statistics();

  // The corners of a zone being drawn on the chart, in DB and X.
  const std::vector<ChartPoint>& Draft() const { return draft_; }
  std::vector<ChartPoint>& Draft() { return draft_; }

 private:
  MoistAirState constants_{};
  ChartRange range_ = kDefaultRange;
  EnthalpyUnit unit_ = EnthalpyUnit::kKcalPerKg;
  StateHistory history_;
  ChartCurves curves_;
  bool curvesValid_ = false;
  std::vector<Zone> zones_;
  DataSet data_;
  DataFilter filter_;
  std::vector<std::size_t> visible_;
  bool visibleValid_ = false;
  DataStats stats_;
  bool statsValid_ = false;
  std::vector<ChartPoint> draft_;
};

}  // namespace vaporin::chart
