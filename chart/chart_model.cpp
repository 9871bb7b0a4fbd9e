#include "chart/chart_model.h"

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

void ChartModel::SetPressure(double mmHg) {
  if (mmHg == constants_.Pressure || !IsSupportedPressure(mmHg)) return;
  if (mmHg == kStdAtmMmHg) {
    InitializeMoistAir(constants_);
  } else {
    InitializeMoistAir(constants_, mmHg);
  }
  curvesValid_ = false;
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

bool ChartModel::CurrentOutsideChart() const {
  const auto& current = history_.Current();
  return current && !Showable(current->Point());
}

}  // namespace vaporin::chart
