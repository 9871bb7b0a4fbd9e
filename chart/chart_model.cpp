#include "chart/chart_model.h"

#include <algorithm>

#include "engine/total_pressure.h"

namespace vaporin::chart {

ChartModel::ChartModel() { InitializeMoistAir(constants_); }

const ChartCurves& ChartModel::Curves() {
  if (!curvesValid_) {
    curves_ = BuildCurves(constants_, range_, unit_);
    curvesValid_ = true;
  }
  return curves_;
}

void ChartModel::AddState(const MarkedState& state) {
  history_.Add(state);
  SetRange(WidenedToInclude(range_, state.Point()));
}

void ChartModel::ReplaceCurrentState(const MarkedState& state) {
  if (!history_.Current()) return;
  history_.ReplaceCurrent(state);
  SetRange(WidenedToInclude(range_, state.Point()));
}

void ChartModel::SetPressure(double mmHg) {
  if (mmHg == constants_.Pressure || !IsSupportedPressure(mmHg)) return;
  if (mmHg == kStdAtmMmHg) {
    InitializeMoistAir(constants_);
  } else {
    InitializeMoistAir(constants_, mmHg);
  }
  curvesValid_ = false;
  // The zones' edges move with the pressure.
  for (Zone& zone : zones_) zone = zone.At(constants_);
  statsValid_ = false;
}

void ChartModel::SetUnit(EnthalpyUnit unit) {
  if (unit == unit_) return;
  unit_ = unit;
  curvesValid_ = false;
}

void ChartModel::SetRange(const ChartRange& range) {
  if (range == range_) return;
  range_ = range;
  curvesValid_ = false;
}

void ChartModel::ResetRange() {
  ChartRange range = kDefaultRange;
  if (const auto& current = history_.Current()) range = WidenedToInclude(range, current->Point());
  SetRange(range);
}

void ChartModel::AddZone(Zone zone) {
  zones_.push_back(zone.At(constants_));
  statsValid_ = false;
}

bool ChartModel::RemoveZone(const std::string& name) {
  const auto it = std::find_if(zones_.begin(), zones_.end(),
                               [&](const Zone& z) { return z.Name() == name; });
  if (it == zones_.end()) return false;
  zones_.erase(it);
  statsValid_ = false;
  return true;
}

void ChartModel::ClearZones() {
  zones_.clear();
  statsValid_ = false;
}

void ChartModel::SetData(DataSet data) {
  data_ = std::move(data);
  visibleValid_ = statsValid_ = false;
}

void ChartModel::SetFilter(const DataFilter& filter) {
  if (filter == filter_) return;
  filter_ = filter;
  visibleValid_ = statsValid_ = false;
}

const std::vector<std::size_t>& ChartModel::VisibleRows() {
  if (!visibleValid_) {
    visible_.clear();
    for (std::size_t i = 0; i < data_.points.size(); ++i)
      if (filter_.Passes(data_.points[i])) visible_.push_back(i);
    visibleValid_ = true;
  }
  return visible_;
}

const DataStats& ChartModel::Statistics() {
  if (!statsValid_) {
    std::vector<DataPoint> points;
    std::vector<ZoneValues> values;
    for (std::size_t i : VisibleRows()) {
      points.push_back(data_.points[i]);
      values.push_back(data_.values[i]);
    }
    stats_ = ZoneStatistics(zones_, points, values, data_.hoursPerRow);
    statsValid_ = true;
  }
  return stats_;
}

bool ChartModel::CurrentOutsideChart() const {
  const auto& current = history_.Current();
  return current && !Showable(current->Point());
}

}  // namespace vaporin::chart
