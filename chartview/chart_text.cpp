#include "chartview/chart_text.h"

#include <cmath>

#include "engine/arithmetic_error.h"
#include "engine/enthalpy_units.h"
#include "engine/quantity_table.h"
#include "engine/total_pressure.h"
#include "platform/number_text.h"
#include "text/unit_systems.h"
#include "text/verdict_text.h"
#include "platform/words.h"

namespace vaporin::chartview {
namespace {

bool Si(chart::EnthalpyUnit unit) { return unit == chart::EnthalpyUnit::kKilojoulesPerKg; }

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString EnthalpyUnitText(chart::EnthalpyUnit unit) {
  return Utf8(text::UnitIn(chart::UnitSystemOf(unit), kH).typeset);
}

QStringList StateLines(const MoistAirState& constants, const chart::MarkedState& state,
                       chart::EnthalpyUnit unit, const QString& separator) {
  const text::UnitSystem system = chart::UnitSystemOf(unit);
  // "DB 25.00 ℃": the name, the value in the chart's units and the unit; a
  // value past the double range there is a dash.
  const auto line = [&](int q, std::string_view name, double value) {
    const text::ShownUnit& shown = text::UnitIn(system, q);
    QString number = QStringLiteral("—");
    if (std::isfinite(value)) {
      try {
        number = platform::FormatFixed(text::ShownValue(constants, system, q, value),
                                       shown.decimals, separator);
      } catch (const ArithmeticError&) {
      }
    }
    return Utf8(name) + u' ' + number + u' ' + Utf8(shown.typeset);
  };
  const auto name = [](int q) { return Quantity(q).name; };
  const bool ip = system == text::UnitSystem::kIP;
  return {line(kDB, name(kDB), state.db),
          line(kRH, name(kRH), state.rh),
          line(kX, ip ? std::string_view("W") : name(kX), state.x),
          line(kH, name(kH), state.h),
          line(kWB, name(kWB), state.wb),
          line(kV, name(kV), state.v),
          line(text::kShownDewPoint, "DP", state.dp)};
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
  const Verdict& verdict = state.verdict;
  const text::Language language = text::MessageLanguage();
  QStringList lines;
  const text::UnitSystem units = chart::UnitSystemOf(unit);
  if (verdict.NoSolution()) lines << q(text::NoSolutionText(constants, language, units));
  if (verdict.DryBulbOutOfRange()) lines << q(text::OutOfRangeText(constants, language, units));
  if (verdict.NotPhysical() != 0) {
    lines << q(text::NotPhysicalHeading(language));
    for (NotPhysicalReason reason : kNotPhysicalReasons)
      if (verdict.Has(reason)) lines << q(text::NotPhysicalText(reason, language));
  }
  if (!verdict.NoSolution() && !verdict.HoldsEntries()) {
    lines << q(text::NotHeldHeading(language));
    const std::string sep = separator.toStdString();
    const text::TextStyle style{Si(unit), sep, language, units};
    for (int k = 0; k < 2; ++k)
      if (!verdict.Holds(k)) lines << q(text::NotHeldText(constants, verdict, k, style));
  }
  return lines;
}

QString ChartHeading(double pressureMmHg, chart::EnthalpyUnit unit, const QString& separator,
                     const QString& name) {
  const bool kcal = unit == chart::EnthalpyUnit::kKcalPerKg;
  const bool ip = unit == chart::EnthalpyUnit::kBtuPerLb;
  const double value = kcal ? pressureMmHg
                       : ip ? ValueOfMmHg(pressureMmHg, PressureUnit::kPsi)
                            : KPaOfMmHg(pressureMmHg);
  QString text = platform::FormatFixed(value, kcal ? 1 : 3, separator);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(separator)) text.chop(separator.size());
  return QStringLiteral("%1  %2 %3")
      .arg(name.isEmpty() ? platform::QTr(kChartName) : name, text,
           kcal ? QStringLiteral("mmHg") : ip ? QStringLiteral("psi") : QStringLiteral("kPa"));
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
