// A chain's states and loads as vaporin-calc writes them: a table for the
// terminal, CSV/TSV, or one JSON object; and the mixed state of `mix` as a
// row result, so that it prints like any single state.
#pragma once

#include <string>
#include <string_view>

#include "cli/options.h"
#include "rows/row_solver.h"
#include "cli/value_text.h"
#include "engine/quantity_table.h"
#include "process/chain.h"
#include "process/figure_units.h"
#include "text/unit_systems.h"

namespace vaporin::cli {

struct ProcessFormat {
  Format format = Format::kText;
  Digits digits = Digits::kDisplay;
  std::string separator = ".";
  // SI: H in kJ/kg, powers in kW only; conventional: kcal/h beside the
  // total kW; IP: the states in IP, powers in Btu/h (and the total in tons),
  // flows in lb/h.
  text::UnitSystem units = text::UnitSystem::kConventional;
};

// A solved point as a row result: the six values, H converted for `si`.
rows::RowResult RowOfPoint(const process::AirPoint& point, bool si);

// The entering state, the state after each step with its figures, and the
// chain's totals.
std::string ChainOutput(const process::ChainOutcome& chain, const ProcessFormat& f);

// The figures' units and decimals, as every surface of a process shows them.
using process::FlowDecimalsIn;
using process::kBtuPerHourDecimals;
using process::kFlowDecimals;
using process::kFlowPoundDecimals;
using process::kKcalDecimals;
using process::kPowerDecimals;
using process::kRatioDecimals;
using process::kTonDecimals;
using process::kWaterDecimals;
using process::kWaterPoundDecimals;
using process::MassFlowIn;
using process::MassFlowUnitIn;
using process::PowerDecimalsIn;
using process::PowerIn;
using process::PowerUnitIn;
using process::WaterDecimalsIn;

// A figure as text; NaN (an SHR without total) is empty.
std::string FigureText(double value, int decimals, const ProcessFormat& f);

}  // namespace vaporin::cli
