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

namespace vaporin::cli {

struct ProcessFormat {
  Format format = Format::kText;
  Digits digits = Digits::kDisplay;
  std::string separator = ".";
  bool si = false;  // H in kJ/kg; powers in kW only (kcal/h as well without)
};

// A solved point as a row result: the six values, H converted for `si`.
rows::RowResult RowOfPoint(const process::AirPoint& point, bool si);

// The entering state, the state after each step with its figures, and the
// chain's totals.
std::string ChainOutput(const process::ChainOutcome& chain, const ProcessFormat& f);

// Figures shown with the quantity table's decimals (kW, kcal/h, SHR, kg/h
// of water and of air) unless the digits are full.
inline constexpr int kPowerDecimals = kPowerFigure.decimals;
inline constexpr int kKcalDecimals = kHeatFlowFigure.decimals;
inline constexpr int kRatioDecimals = kRatioFigure.decimals;
inline constexpr int kWaterDecimals = kWaterFigure.decimals;
inline constexpr int kFlowDecimals = kFlowFigure.decimals;

// A figure as text; NaN (an SHR without total) is empty.
std::string FigureText(double value, int decimals, const ProcessFormat& f);

}  // namespace vaporin::cli
