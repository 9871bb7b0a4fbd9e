#include "chartview/chart_painter.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include "chart/chart_frame.h"
#include "chartview/chart_labels.h"
#include "chartview/chart_legend.h"
#include "chartview/chart_overlay.h"
#include "chartview/chart_paint_parts.h"
#include "chartview/chart_style.h"
#include "chartview/chart_text.h"
#include "platform/number_text.h"
#include "platform/words.h"

namespace vaporin::chartview {
namespace {

using chart::ChartFrame;
using chart::ChartPoint;
using chart::Curve;
using chart::CurveFamily;
using detail::Pixel;
using detail::PlotRect;

constexpr double kTickLength = 4;  // px
// Side of the lower left corner kept free of labels, in lines of text.
constexpr double kCornerLines = 2.6;

QPolygonF PolygonOf(const ChartFrame& frame, const chart::Polyline& line) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(line.size()));
  for (ChartPoint p : line) polygon << Pixel(frame, p);
  return polygon;
}

QPen FamilyPen(CurveFamily family, ChartLook look = ChartLook::kScreen) {
  if (look == ChartLook::kReport) {
    // Grey inks for print, apart by weight and dash.
    switch (family) {
      case CurveFamily::kSaturation:
        return QPen(kReportInk, 1.6);
      case CurveFamily::kRelativeHumidity:
        return QPen(kReportLines, 0.8);
      case CurveFamily::kEnthalpy:
        return QPen(kReportLines, 0.6);
      case CurveFamily::kWetBulb:
        return QPen(kReportLines, 0.6, Qt::DashLine);
      case CurveFamily::kVolume:
        return QPen(kReportLines, 0.6, Qt::DashDotLine);
    }
  }
  switch (family) {
    case CurveFamily::kSaturation:
      return QPen(kSaturation, 2.0);
    case CurveFamily::kRelativeHumidity:
      return QPen(kRelativeHumidity, 1.0);
    case CurveFamily::kEnthalpy:
      return QPen(kEnthalpy, 0.9);
    case CurveFamily::kWetBulb:
      return QPen(kWetBulb, 0.9, Qt::DashLine);
    case CurveFamily::kVolume:
      return QPen(kVolume, 0.9, Qt::DashDotLine);
  }
  return {};
}

QColor FamilyColour(CurveFamily family, ChartLook look = ChartLook::kScreen) {
  return FamilyPen(family, look).color();
}

void PaintGrid(QPainter& painter, const ChartFrame& frame, const chart::ChartCurves& curves,
               ChartLook look) {
  const chart::ChartRange& range = frame.Range();
  painter.setPen(QPen(kGrid, look == ChartLook::kReport ? 0.6 : 1.0));
  for (double t : curves.dryBulb.values)
    painter.drawLine(Pixel(frame, {t, range.xMin}), Pixel(frame, {t, range.xMax}));
  for (double x : curves.humidity.values)
    painter.drawLine(Pixel(frame, {range.dbMin, x}), Pixel(frame, {range.dbMax, x}));
}

void PaintCurves(QPainter& painter, const ChartFrame& frame, const chart::ChartCurves& curves,
                 ChartLook look) {
  // Back to front: the families that cross the most first, saturation last.
  for (CurveFamily family : {CurveFamily::kVolume, CurveFamily::kWetBulb, CurveFamily::kEnthalpy,
                             CurveFamily::kRelativeHumidity, CurveFamily::kSaturation}) {
    for (const Curve& curve : curves.curves) {
      if (curve.family != family) continue;
      QPen pen = FamilyPen(family, look);
      painter.setPen(pen);
      for (const chart::Polyline& part : curve.parts) painter.drawPolyline(PolygonOf(frame, part));
      // A report carries enthalpy only as far as its skewed scale.
      if (curve.beyondSaturation.empty() || look == ChartLook::kReport) continue;
      // Past saturation the line only leads to its value on the scale.
      QColor faint = pen.color();
      faint.setAlpha(110);
      pen.setColor(faint);
      pen.setWidthF(0.7);
      painter.setPen(pen);
      for (const chart::Polyline& part : curve.beyondSaturation)
        painter.drawPolyline(PolygonOf(frame, part));
    }
  }
}

void PaintCurveLabels(QPainter& painter, LabelPlacer& labels, const ChartFrame& frame,
                      const chart::ChartCurves& curves, const QString& separator, ChartLook look) {
  painter.setFont(ChartFont(11));
  const QRectF plot = PlotRect(frame);
  const QFontMetricsF metrics(painter.font());
  // BuildCurves keeps the curves in the order their labels claim room:
  // saturation, relative humidity, enthalpy, wet bulb, volume.
  for (const Curve& curve : curves.curves) {
    if (!curve.labelAt) continue;
    // A report writes enthalpy on its skewed scale instead.
    if (look == ChartLook::kReport && curve.family == CurveFamily::kEnthalpy) continue;
    const QString text = CurveLabel(curve, separator);
    const QColor colour = FamilyColour(curve.family, look);
    const QPointF at = Pixel(frame, *curve.labelAt);
    switch (curve.family) {
      case CurveFamily::kSaturation:
      case CurveFamily::kRelativeHumidity: {
        // Centred on the curve, at the first of its places that is free.
        if (labels.Draw(text, at, LabelAnchor::kCentre, colour, true)) break;
        for (chart::ChartPoint p : curve.labelAlternatives)
          if (labels.Draw(text, Pixel(frame, p), LabelAnchor::kCentre, colour, true)) break;
        break;
      }
      case CurveFamily::kEnthalpy: {
        // On the scale along the upper or the left edge; on the upper edge
        // moved aside, to stay on its own side of the saturation curve,
        // when the curve would cross it.
        if (at.y() <= plot.top() + 1) {
          const double half = metrics.horizontalAdvance(text) / 2 + 3;
          for (double shift : {0.0, -half, half})
            if (labels.Draw(text, QPointF(at.x() + shift, plot.top() - 1), LabelAnchor::kBelow,
                            colour))
              break;
        } else {
          labels.Draw(text, QPointF(plot.left() - 1, at.y()), LabelAnchor::kRightOf, colour);
        }
        break;
      }
      case CurveFamily::kWetBulb:
        labels.Draw(text, at, LabelAnchor::kAboveLeft, colour);
        break;
      case CurveFamily::kVolume:
        labels.Draw(text, at, LabelAnchor::kAbove, colour);
        break;
    }
  }
}

// The dew-point scale along the saturation curve: a tick at every whole
// degC, read by following a state's X across to the curve; every fifth is
// longer and carries its value below and right of the curve, in the
// saturation curve's colour (the wet-bulb labels stand on the other side).
void PaintDewPointScale(QPainter& painter, LabelPlacer& labels, const ChartFrame& frame,
                        const chart::ChartCurves& curves, const QString& separator) {
  painter.save();
  painter.setClipRect(PlotRect(frame));
  painter.setPen(QPen(kSaturation, 1.0));
  constexpr double kMinor = 3;  // px, along the horizontal: X held, as the reading runs
  constexpr double kMajor = 7;
  for (const chart::DewPointTick& tick : curves.dewPointScale) {
    const QPointF at = Pixel(frame, tick.at);
    painter.drawLine(at, at + QPointF(tick.major ? kMajor : kMinor, 0));
  }
  painter.restore();
  painter.setFont(ChartFont(9));
  for (const chart::DewPointTick& tick : curves.dewPointScale) {
    if (!tick.major) continue;
    const QPointF at = Pixel(frame, tick.at) + QPointF(kMajor + 1, 0);
    labels.Draw(platform::FormatFixed(tick.t, 0, separator), at, LabelAnchor::kRightOf,
                kSaturation);
  }
}

// The enthalpy scale of a report: beyond the saturation curve, each line of
// enthalpy carried a short way on past saturation to a scale line that runs
// alongside the curve, with a tick there and its value beyond where it fits.
void PaintSkewedEnthalpyScale(QPainter& painter, LabelPlacer& labels, const ChartFrame& frame,
                              const chart::ChartCurves& curves, const QString& separator) {
  constexpr double kToScale = 14;  // px from saturation to the scale line
  constexpr double kTick = 5;      // px
  painter.save();
  painter.setClipRect(PlotRect(frame));
  painter.setFont(ChartFont(10));
  const QPen pen = FamilyPen(CurveFamily::kEnthalpy, ChartLook::kReport);
  QPolygonF scale;
  struct Mark {
    QPointF at;
    QPointF along;
    QString text;
  };
  std::vector<Mark> marks;
  for (const Curve& curve : curves.curves) {
    if (curve.family != CurveFamily::kEnthalpy || curve.beyondSaturation.empty()) continue;
    const chart::Polyline& beyond = curve.beyondSaturation.front();
    if (beyond.size() < 2) continue;
    // The line leaves saturation at the start of its part beyond it.
    const QPointF start = Pixel(frame, beyond.front());
    QPointF along = Pixel(frame, beyond[1]) - start;
    const double length = std::hypot(along.x(), along.y());
    if (length <= 0 || !PlotRect(frame).contains(start)) continue;
    along /= length;
    const QPointF base = start + kToScale * along;
    painter.setPen(pen);
    painter.drawLine(start, base + kTick * along);
    scale << base;
    marks.push_back({base + (kTick + 2) * along, along, CurveLabel(curve, separator)});
  }
  painter.setPen(QPen(kReportInk, 0.8));
  painter.drawPolyline(scale);
  painter.restore();
  const QFontMetricsF metrics(ChartFont(10));
  painter.setFont(ChartFont(10));
  for (const Mark& m : marks) {
    // The value's centre on the line's way, far enough for the whole text.
    const double reach = std::abs(m.along.x()) * metrics.horizontalAdvance(m.text) / 2 +
                         std::abs(m.along.y()) * metrics.height() / 2 + 2;
    labels.Draw(m.text, m.at + reach * m.along, LabelAnchor::kCentre, kReportInk, true);
  }
}

void PaintScales(QPainter& painter, const ChartFrame& frame, const chart::ChartCurves& curves,
                 chart::EnthalpyUnit unit, const QString& separator) {
  const bool ip = unit == chart::EnthalpyUnit::kBtuPerLb;
  const auto label = [](const chart::AxisTicks& ticks, std::size_t k) {
    return ticks.shown.empty() ? ticks.values[k] : ticks.shown[k];
  };
  const QRectF plot = PlotRect(frame);
  const chart::ChartRange& range = frame.Range();
  painter.setPen(QPen(kFrame, 1.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);
  painter.setFont(ChartFont(12));
  const QFontMetricsF metrics(painter.font());
  for (std::size_t k = 0; k < curves.dryBulb.values.size(); ++k) {
    const QPointF at = Pixel(frame, {curves.dryBulb.values[k], range.xMin});
    painter.drawLine(at, at + QPointF(0, kTickLength));
    const QString text =
        platform::FormatFixed(label(curves.dryBulb, k), curves.dryBulb.decimals, separator);
    const double w = metrics.horizontalAdvance(text);
    painter.drawText(QRectF(at.x() - w / 2 - 2, at.y() + kTickLength, w + 4, metrics.height()),
                     Qt::AlignCenter, text);
  }
  for (std::size_t k = 0; k < curves.humidity.values.size(); ++k) {
    const QPointF at = Pixel(frame, {range.dbMax, curves.humidity.values[k]});
    painter.drawLine(at, at + QPointF(kTickLength, 0));
    const QString text =
        platform::FormatFixed(label(curves.humidity, k), curves.humidity.decimals, separator);
    painter.drawText(QRectF(at.x() + kTickLength + 2, at.y() - metrics.height() / 2,
                            metrics.horizontalAdvance(text) + 2, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
  }
  painter.setPen(kInk);
  painter.drawText(QRectF(plot.left(), plot.bottom() + kTickLength + metrics.height(), plot.width(),
                          metrics.height() + 4),
                   Qt::AlignCenter, ip ? platform::QTr("Dry bulb DB [°F]") : platform::QTr("Dry bulb DB [℃]"));
  // The humidity scale's title runs up the right edge.
  painter.save();
  painter.translate(plot.right() + chart::kPlotMarginRight - metrics.height() / 2 - 2,
                    plot.center().y());
  painter.rotate(-90);
  painter.drawText(
      QRectF(-plot.height() / 2, -metrics.height() / 2, plot.height(), metrics.height()),
      Qt::AlignCenter,
      ip ? platform::QTr("Humidity ratio W [gr/lb]") : platform::QTr("Humidity ratio X [kg/kg']"));
  painter.restore();
}

// Title, pressure and what each colour means, above the plot. The legend
// names each family in full where the width allows, by its symbol and unit
// where it does not, and leaves out what still would not fit.
void PaintHeading(QPainter& painter, QSizeF size, const ChartFrame& frame,
                  chart::EnthalpyUnit unit, double pressureMmHg, const QString& separator,
                  const QString& name, ChartLook look, std::vector<QRectF>* placed) {
  const QRectF plot = PlotRect(frame);
  painter.setFont(ChartFont(13, true));
  painter.setPen(kInk);
  const QString title = ChartHeading(pressureMmHg, unit, separator, name);
  const QFontMetricsF titleMetrics(painter.font());
  const double titleWidth = titleMetrics.horizontalAdvance(title);
  const QRectF titleRect(plot.left(), 4, titleWidth + 4, plot.top() - 6);
  painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, title);
  if (placed != nullptr) placed->push_back(titleRect);
  painter.setFont(ChartFont(11));
  const QFontMetricsF metrics(painter.font());
  const QString h = EnthalpyUnitText(unit);
  const bool ip = unit == chart::EnthalpyUnit::kBtuPerLb;
  const QString t = ip ? QStringLiteral("°F") : QStringLiteral("℃");
  const QString v = ip ? QStringLiteral("ft³/lb") : QStringLiteral("m³/kg");
  struct Entry {
    CurveFamily family;
    QString full, brief;
  };
  const Entry legend[] = {
      {CurveFamily::kRelativeHumidity, platform::QTr("Relative humidity RH [%]"), QStringLiteral("RH [%]")},
      {CurveFamily::kEnthalpy, platform::QTr("Enthalpy H [%1]").arg(h),
       QStringLiteral("H [%1]").arg(h)},
      {CurveFamily::kWetBulb, platform::QTr("Wet bulb WB [%1]").arg(t), QStringLiteral("WB [%1]").arg(t)},
      {CurveFamily::kVolume, platform::QTr("Specific volume V [%1]").arg(v), QStringLiteral("V [%1]").arg(v)},
      // The numbers along the saturation curve.
      {CurveFamily::kSaturation, platform::QTr("Dew point DP [%1]").arg(t), QStringLiteral("DP [%1]").arg(t)}};
  constexpr double kSwatch = 18, kAfterSwatch = 4, kWideBetween = 18, kNarrowBetween = 10;
  const double start = plot.left() + titleWidth + 24;
  const double end = size.width() - 4;
  double full = start;
  for (const Entry& e : legend)
    full += kSwatch + kAfterSwatch + metrics.horizontalAdvance(e.full) + kWideBetween;
  const bool brief = full - kWideBetween > end;
  // Brief entries stand closer together.
  const double kBetween = brief ? kNarrowBetween : kWideBetween;
  double x = start;
  const double y = (4 + plot.top() - 2) / 2;
  for (const Entry& e : legend) {
    const QString& text = brief ? e.brief : e.full;
    const double w = metrics.horizontalAdvance(text);
    if (x + kSwatch + kAfterSwatch + w + 2 > end) break;
    if (e.family == CurveFamily::kSaturation) {
      // The dew-point scale's ticks on a stretch of the saturation curve.
      painter.setPen(QPen(kSaturation, 1.0));
      painter.drawLine(QPointF(x, y + 4), QPointF(x + kSwatch, y - 4));
      for (double t : {0.2, 0.5, 0.8})
        painter.drawLine(QPointF(x + t * kSwatch, y + 4 - 8 * t),
                         QPointF(x + t * kSwatch + (t == 0.5 ? 6 : 3), y + 4 - 8 * t));
    } else {
      painter.setPen(FamilyPen(e.family, look));
      painter.drawLine(QPointF(x, y), QPointF(x + kSwatch, y));
    }
    painter.setPen(FamilyColour(e.family, look));
    const QRectF rect(x + kSwatch + kAfterSwatch, y - metrics.height() / 2, w + 2,
                      metrics.height());
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
    if (placed != nullptr) placed->push_back(QRectF(QPointF(x, rect.top()), rect.bottomRight()));
    x += kSwatch + kAfterSwatch + w + kBetween;
  }
}

}  // namespace

chart::ChartFrame ChartFrameOf(QSizeF size, chart::ChartModel& model, const PaintOptions& options) {
  const detail::LegendLayout legend = detail::LayOutLegend(size, model, options.process);
  return ChartFrame(size.width(), size.height() - legend.height, model.Range());
}

void PaintChart(QPainter& painter, QSizeF size, chart::ChartModel& model,
                const QString& separator, const PaintOptions& options, PaintRecord* record) {
  const detail::LegendLayout legend = detail::LayOutLegend(size, model, options.process);
  const ChartFrame frame(size.width(), size.height() - legend.height, model.Range());
  const chart::ChartCurves& curves = model.Curves();
  const QRectF plot = PlotRect(frame);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(QRectF(QPointF(0, 0), size), kPaper);

  painter.save();
  painter.setClipRect(plot);
  PaintGrid(painter, frame, curves, options.look);
  const double densest = detail::PaintData(painter, frame, model);
  PaintCurves(painter, frame, curves, options.look);
  detail::PaintZones(painter, frame, model);
  painter.restore();

  LabelPlacer labels(painter, plot, record != nullptr ? &record->labels : nullptr);
  // No label crosses the saturation curve unless it is written on a curve,
  // and none goes into the lower left corner, where the two scales meet and
  // the lines crowd together.
  for (const Curve& curve : curves.curves)
    if (curve.family == CurveFamily::kSaturation)
      for (const chart::Polyline& part : curve.parts) labels.AvoidLine(PolygonOf(frame, part));
  painter.setFont(ChartFont(11));
  const double corner = kCornerLines * QFontMetricsF(painter.font()).height();
  labels.KeepClear(QRectF(plot.left(), plot.bottom() - corner, corner, corner));
  detail::PaintOutsideNote(painter, labels, frame, model, separator);
  const detail::CurrentBox current =
      detail::PlaceCurrent(painter, labels, frame, model, separator, options.readoutBox);
  // A process's names before the chart's own labels: every point of it is
  // named.
  std::vector<ProcessName> processNames;
  if (options.process != nullptr)
    processNames = PlaceProcessNames(painter, labels, frame, model.Constants(), *options.process, separator);
  detail::PaintTrail(painter, labels, frame, model.History());
  detail::PaintZoneNames(painter, labels, frame, model);
  PaintCurveLabels(painter, labels, frame, curves, separator, options.look);
  if (options.look == ChartLook::kReport) PaintSkewedEnthalpyScale(painter, labels, frame, curves, separator);
  PaintDewPointScale(painter, labels, frame, curves, separator);
  detail::PaintDraft(painter, frame, model.Draft());
  if (options.process != nullptr)
    PaintProcess(painter, frame, model.Constants(), *options.process, separator, &processNames);
  // The mark and its box on top of everything in the plot.
  detail::PaintCurrent(painter, current);
  PaintScales(painter, frame, curves, model.Unit(), separator);
  // A weather file's station and period follow the chart's own name.
  QString name = options.title.isEmpty() ? platform::QTr(kChartName) : options.title;
  if (options.title.isEmpty() && !model.Data().title.empty())
    name += QStringLiteral("  ") + QString::fromStdString(model.Data().title);
  PaintHeading(painter, size, frame, model.Unit(), model.Pressure(), separator, name, options.look,
               record != nullptr ? &record->heading : nullptr);
  detail::PaintLegend(painter, legend, densest, separator,
                      record != nullptr ? &record->legend : nullptr);
  if (record != nullptr && model.VisibleRows().size() > detail::kDensityAbove)
    record->densityHours = densest;
  painter.restore();
}

}  // namespace vaporin::chartview
