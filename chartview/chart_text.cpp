#include "chartview/chart_text.h"

#include <cmath>

#include "engine/arithmetic_error.h"
#include "engine/enthalpy_units.h"
#include "engine/quantity_table.h"
#include "engine/total_pressure.h"
#include "platform/number_text.h"
#include "text/verdict_text.h"
#include "platform/words.h"

namespace vaporin::chartview {
namespace {

bool Si(chart::EnthalpyUnit unit) { return unit == chart::EnthalpyUnit::kKilojoulesPerKg; }

QString Shown(int q, double value, const QString& separator) {
  return platform::FormatFixed(value, Quantity(q).decimals, separator);
}

// "DB 25.00 ℃": the name, the value and the unit as the chart sets it.
QString Line(int q, const QString& value, chart::EnthalpyUnit unit) {
  const QuantityInfo& info = Quantity(q);
  return QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())) + u' ' +
         value + u' ' + QString::fromUtf8(UnitOf(q, UnitSpelling::kTypeset, Si(unit)).data());
}

}  // namespace

QString EnthalpyUnitText(chart::EnthalpyUnit unit) {
  return QString::fromUtf8(UnitOf(kH, UnitSpelling::kTypeset, Si(unit)).data());
}

QStringList StateLines(const MoistAirState& constants, const chart::MarkedState& state,
                       chart::EnthalpyUnit unit, const QString& separator) {
  QString enthalpy;
  if (!Si(unit)) {
    enthalpy = Shown(kH, state.h, separator);
  } else {
    try {
      enthalpy = Shown(kH, KilojoulesFromKcal(constants, state.h), separator);
    } catch (const ArithmeticError&) {
      enthalpy = QStringLiteral("—");  // past the double range in kJ/kg
    }
  }
  return {Line(kDB, Shown(kDB, state.db, separator), unit),
          Line(kRH, Shown(kRH, state.rh, separator), unit),
          Line(kX, Shown(kX, state.x, separator), unit),
          Line(kH, enthalpy, unit),
          Line(kWB, Shown(kWB, state.wb, separator), unit),
          Line(kV, Shown(kV, state.v, separator), unit),
          QStringLiteral("DP %1 ℃").arg(std::isfinite(state.dp)
                                             ? platform::FormatFixed(state.dp, 2, separator)
                                             : QStringLiteral("—"))};
}

QString StateLine(const MoistAirState& constants, const chart::MarkedState& state,
                  chart::EnthalpyUnit unit, const QString& separator) {
  return StateLines(constants, state, unit, separator).join(QStringLiteral("  "));
}

QStringList WarningLines(const MoistAirState& constants, const chart::MarkedState& state,
                         chart::EnthalpyUnit unit, const QString& separator) {
  const auto q = [](std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  };
  const unsigned reasons = state.verdict.reasons;
  const text::Language language = text::MessageLanguage();
  QStringList lines;
  if (reasons & kNoSolution) lines << q(text::NoSolutionText(constants, language));
  if (reasons & kDryBulbOutOfRange) lines << q(text::OutOfRangeText(constants, language));
  if (reasons & kNotRealAir & ~kDryBulbOutOfRange) {
    lines << q(text::NotPhysicalHeading(language));
    for (NotPhysicalReason reason : kNotPhysicalReasons)
      if (reasons & reason) lines << q(text::NotPhysicalText(reason, language));
  }
  if ((reasons & kNoSolution) == 0 && !state.verdict.HoldsEntries()) {
    lines << q(text::NotHeldHeading(language));
    const std::string sep = separator.toStdString();
    const text::TextStyle style{Si(unit), sep, language};
    const unsigned bits[2] = {kFirstNotHeld, kSecondNotHeld};
    for (int k = 0; k < 2; ++k)
      if (reasons & bits[k]) lines << q(text::NotHeldText(constants, state.verdict, k, style));
  }
  return lines;
}

QString ChartHeading(double pressureMmHg, chart::EnthalpyUnit unit, const QString& separator,
                     const QString& name) {
  const bool kcal = unit == chart::EnthalpyUnit::kKcalPerKg;
  const double value = kcal ? pressureMmHg : KPaOfMmHg(pressureMmHg);
  QString text = platform::FormatFixed(value, kcal ? 1 : 3, separator);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(separator)) text.chop(separator.size());
  return QStringLiteral("%1  %2 %3")
      .arg(name.isEmpty() ? platform::QTr(kChartName) : name, text,
           kcal ? QStringLiteral("mmHg") : QStringLiteral("kPa"));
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
