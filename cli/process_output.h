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

// Figures shown with the quantity table's decimals (kW, kcal/h, SHR, kg/h
// of water and of air) unless the digits are full.
inline constexpr int kPowerDecimals = kPowerFigure.decimals;
inline constexpr int kKcalDecimals = kHeatFlowFigure.decimals;
inline constexpr int kRatioDecimals = kRatioFigure.decimals;
inline constexpr int kWaterDecimals = kWaterFigure.decimals;
inline constexpr int kFlowDecimals = kFlowFigure.decimals;
// In IP: Btu/h, tons, lb/h of water and of air, as finely as the figures
// above (1 W is 3.4 Btu/h; 0.001 kg/h is 0.0022 lb/h).
inline constexpr int kBtuPerHourDecimals = 0;
inline constexpr int kTonDecimals = 4;
inline constexpr int kWaterPoundDecimals = kWaterDecimals;
inline constexpr int kFlowPoundDecimals = kFlowDecimals;

// A power [kW] and a mass flow [kg/h] as `units` shows them (Btu/h and lb/h
// in IP), their decimals and their units as column names spell them.
double PowerIn(text::UnitSystem units, double kilowatts);
double MassFlowIn(text::UnitSystem units, double kgPerHour);
int PowerDecimalsIn(text::UnitSystem units);
int WaterDecimalsIn(text::UnitSystem units);
int FlowDecimalsIn(text::UnitSystem units);
std::string_view PowerUnitIn(text::UnitSystem units);     // "kW", "Btu/h"
std::string_view MassFlowUnitIn(text::UnitSystem units);  // "kg/h", "lb/h"

// A figure as text; NaN (an SHR without total) is empty.
std::string FigureText(double value, int decimals, const ProcessFormat& f);

}  // namespace vaporin::cli
