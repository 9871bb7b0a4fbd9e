// The chart's texts: values in the calculator's formats (the engine's
// quantity table; H in the unit on show) and the words around them.
#pragma once

#include <QString>
#include <QStringList>

#include "chart/chart_curves.h"
#include "chart/chart_history.h"
#include "engine/moist_air.h"

namespace vaporin::chartview {

// The chart's window title and its name in files, in the run's language.
inline const char kChartTitle[] = "Psychrometric chart — Vaporin";
inline const char kChartName[] = "Psychrometric chart";

// "kcal/kg" or "kJ/kg".
QString EnthalpyUnitText(chart::EnthalpyUnit unit);

// The six values, one "DB 25.00 ℃" line each, in the order of the fields,
// then the dew point ("DP 13.86 ℃", "—" for dry air).
QStringList StateLines(const MoistAirState& constants, const chart::MarkedState& state,
                       chart::EnthalpyUnit unit, const QString& decimalSeparator);
// The same on one line, for the readout under the chart.
QString StateLine(const MoistAirState& constants, const chart::MarkedState& state,
                  chart::EnthalpyUnit unit, const QString& decimalSeparator);
// Why a state is marked: the calculator's words for the engine's verdict,
// empty for real air that holds its entries.
QStringList WarningLines(const MoistAirState& constants, const chart::MarkedState& state,
                         chart::EnthalpyUnit unit, const QString& decimalSeparator);

// The chart's title with the total pressure it is drawn at: "湿り空気線図  760
// mmHg" (or "101.325 kPa" in SI units), the pressure with up to one decimal
// in mmHg and three in kPa; `name` in place of the chart's name when given.
QString ChartHeading(double pressureMmHg, chart::EnthalpyUnit unit, const QString& separator,
                     const QString& name = QString());

// A curve's label: its value with the curve's decimals ("50%" for RH).
QString CurveLabel(const chart::Curve& curve, const QString& decimalSeparator);

}  // namespace vaporin::chartview
