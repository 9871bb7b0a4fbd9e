#include "chartview/chart_text.h"

#include <cmath>

#include "engine/arithmetic_error.h"
#include "engine/enthalpy_units.h"
#include "engine/physical_check.h"
#include "engine/total_pressure.h"
#include "platform/number_text.h"

namespace vaporin::chartview {
QString EnthalpyUnitText(chart::EnthalpyUnit unit) {
  return unit == chart::EnthalpyUnit::kKcalPerKg ? QStringLiteral("kcal/kg")
                                                 : QStringLiteral("kJ/kg");
}

QStringList StateLines(const MoistAirState& constants, const chart::MarkedState& state,
                       chart::EnthalpyUnit unit, const QString& separator) {
  QString enthalpy;
  if (unit == chart::EnthalpyUnit::kKcalPerKg) {
    enthalpy = platform::FormatFixed(state.h, 2, separator);
  } else {
    try {
      enthalpy = platform::FormatFixed(KilojoulesFromKcal(constants, state.h), 2, separator);
    } catch (const ArithmeticError&) {
      enthalpy = QStringLiteral("—");  // past the double range in kJ/kg
    }
  }
  return {QStringLiteral("DB %1 ℃").arg(platform::FormatFixed(state.db, 2, separator)),
          QStringLiteral("RH %1 %").arg(platform::FormatFixed(state.rh, 2, separator)),
          QStringLiteral("X %1 kg/kg'").arg(platform::FormatFixed(state.x, 5, separator)),
          QStringLiteral("H %1 %2").arg(enthalpy, EnthalpyUnitText(unit)),
          QStringLiteral("WB %1 ℃").arg(platform::FormatFixed(state.wb, 2, separator)),
          QStringLiteral("V %1 m³/kg").arg(platform::FormatFixed(state.v, 4, separator)),
          QStringLiteral("DP %1 ℃").arg(std::isfinite(state.dp)
                                             ? platform::FormatFixed(state.dp, 2, separator)
                                             : QStringLiteral("—"))};
}

QString StateLine(const MoistAirState& constants, const chart::MarkedState& state,
                  chart::EnthalpyUnit unit, const QString& separator) {
  return StateLines(constants, state, unit, separator).join(QStringLiteral("  "));
}

QStringList WarningLines(const chart::MarkedState& state) {
  QStringList lines;
  if (state.noSolution) lines << QString::fromUtf8(kNoSolutionText);
  if (state.notPhysical != 0) {
    lines << QString::fromUtf8(kNotPhysicalHeading);
    for (NotPhysicalReason reason :
         {kRelativeHumidityAbove100, kHumidityBelowZero, kVolumeNotPositive, kWetBulbAboveDryBulb})
      if (state.notPhysical & reason) lines << QString::fromUtf8(NotPhysicalText(reason));
  }
  return lines;
}

QString ChartHeading(double pressureMmHg, chart::EnthalpyUnit unit, const QString& separator) {
  const bool kcal = unit == chart::EnthalpyUnit::kKcalPerKg;
  const double value = kcal ? pressureMmHg : KPaOfMmHg(pressureMmHg);
  QString text = platform::FormatFixed(value, kcal ? 1 : 3, separator);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(separator)) text.chop(separator.size());
  return QStringLiteral("湿り空気線図  %1 %2").arg(text, kcal ? QStringLiteral("mmHg")
                                                                : QStringLiteral("kPa"));
}

QString CurveLabel(const chart::Curve& curve, const QString& separator) {
  const QString value = platform::FormatFixed(curve.value, curve.decimals, separator);
  switch (curve.family) {
    case chart::CurveFamily::kSaturation:
    case chart::CurveFamily::kRelativeHumidity:
      return value + QStringLiteral("%");
    default:
      return value;
  }
}

}  // namespace vaporin::chartview
