// The state under the pointer: its dry-bulb temperature and absolute
// humidity, and the other four quantities the engine gives for that pair.
#pragma once

#include <optional>

#include "chart/chart_history.h"
#include "chart/chart_range.h"
#include "engine/moist_air.h"

namespace vaporin::chart {

// `p` as the calculator's fields would hold it when typed with their
// decimals: DB to 0.01 degC, X to 0.00001 kg/kg'. Each is the double nearest
// to that decimal, as reading the text gives.
ChartPoint AsEntered(ChartPoint p);

// The state at `p` solved as the pair DB with X, on a copy of `constants`
// (an initialised record). None when `p` cannot be shown or the engine
// raises an arithmetic fault there.
std::optional<MarkedState> ReadoutAt(const MoistAirState& constants, ChartPoint p);

}  // namespace vaporin::chart
