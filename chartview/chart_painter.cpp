#include "chartview/chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include "chart/chart_frame.h"
#include "chartview/chart_labels.h"
#include "chartview/chart_paint_parts.h"
#include "chartview/chart_style.h"
#include "chartview/chart_text.h"
#include "platform/number_text.h"

namespace vaporin::chartview {
namespace {

using chart::ChartFrame;
using chart::ChartPoint;
using chart::Curve;
using chart::CurveFamily;
using detail::Pixel;
using detail::PlotRect;

constexpr double kTickLength = 4;  // px

QPolygonF PolygonOf(const ChartFrame& frame, const chart::Polyline& line) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(line.size()));
  for (ChartPoint p : line) polygon << Pixel(frame, p);
  return polygon;
}

QPen FamilyPen(CurveFamily family) {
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

QColor FamilyColour(CurveFamily family) { return FamilyPen(family).color(); }

void PaintGrid(QPainter& painter, const ChartFrame& frame, const chart::ChartCurves& curves) {
  const chart::ChartRange& range = frame.Range();
  painter.setPen(QPen(kGrid, 1.0));
  for (double t : curves.dryBulb.values)
    painter.drawLine(Pixel(frame, {t, range.xMin}), Pixel(frame, {t, range.xMax}));
  for (double x : curves.humidity.values)
    painter.drawLine(Pixel(frame, {range.dbMin, x}), Pixel(frame, {range.dbMax, x}));
}

void PaintCurves(QPainter& painter, const ChartFrame& frame, const chart::ChartCurves& curves) {
  // Back to front: the families that cross the most first, saturation last.
  for (CurveFamily family : {CurveFamily::kVolume, CurveFamily::kWetBulb, CurveFamily::kEnthalpy,
                             CurveFamily::kRelativeHumidity, CurveFamily::kSaturation}) {
    for (const Curve& curve : curves.curves) {
      if (curve.family != family) continue;
      QPen pen = FamilyPen(family);
      painter.setPen(pen);
      for (const chart::Polyline& part : curve.parts) painter.drawPolyline(PolygonOf(frame, part));
      if (curve.beyondSaturation.empty()) continue;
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
                      const chart::ChartCurves& curves, const QString& separator) {
  painter.setFont(ChartFont(11));
  const QRectF plot = PlotRect(frame);
  // BuildCurves keeps the curves in the order their labels claim room:
  // saturation, relative humidity, enthalpy, wet bulb, volume.
  for (const Curve& curve : curves.curves) {
    if (!curve.labelAt) continue;
    const QPointF at = Pixel(frame, *curve.labelAt);
    const QString text = CurveLabel(curve, separator);
    LabelAnchor anchor = LabelAnchor::kCentre;
    QPointF place = at;
    switch (curve.family) {
      case CurveFamily::kEnthalpy:
        // On the scale along the upper or the left edge.
        if (at.y() <= plot.top() + 1) {
          anchor = LabelAnchor::kBelow;
          place.setY(plot.top() - 1);
        } else {
          anchor = LabelAnchor::kRightOf;
          place.setX(plot.left() - 1);
        }
        break;
      case CurveFamily::kWetBulb:
        anchor = LabelAnchor::kAboveLeft;
        break;
      case CurveFamily::kVolume:
        anchor = LabelAnchor::kAbove;
        break;
      default:
        break;
    }
    labels.Draw(text, place, anchor, FamilyColour(curve.family));
  }
}

void PaintScales(QPainter& painter, const ChartFrame& frame, const chart::ChartCurves& curves,
                 const QString& separator) {
  const QRectF plot = PlotRect(frame);
  const chart::ChartRange& range = frame.Range();
  painter.setPen(QPen(kFrame, 1.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);
  painter.setFont(ChartFont(12));
  const QFontMetricsF metrics(painter.font());
  for (double t : curves.dryBulb.values) {
    const QPointF at = Pixel(frame, {t, range.xMin});
    painter.drawLine(at, at + QPointF(0, kTickLength));
    const QString text = platform::FormatFixed(t, curves.dryBulb.decimals, separator);
    const double w = metrics.horizontalAdvance(text);
    painter.drawText(QRectF(at.x() - w / 2 - 2, at.y() + kTickLength, w + 4, metrics.height()),
                     Qt::AlignCenter, text);
  }
  for (double x : curves.humidity.values) {
    const QPointF at = Pixel(frame, {range.dbMax, x});
    painter.drawLine(at, at + QPointF(kTickLength, 0));
    const QString text = platform::FormatFixed(x, curves.humidity.decimals, separator);
    painter.drawText(QRectF(at.x() + kTickLength + 2, at.y() - metrics.height() / 2,
                            metrics.horizontalAdvance(text) + 2, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
  }
  painter.setPen(kInk);
  painter.drawText(QRectF(plot.left(), plot.bottom() + kTickLength + metrics.height(), plot.width(),
                          metrics.height() + 4),
                   Qt::AlignCenter, QStringLiteral("乾球温度 DB [℃]"));
  // The humidity scale's title runs up the right edge.
  painter.save();
  painter.translate(plot.right() + chart::kPlotMarginRight - metrics.height() / 2 - 2,
                    plot.center().y());
  painter.rotate(-90);
  painter.drawText(
      QRectF(-plot.height() / 2, -metrics.height() / 2, plot.height(), metrics.height()),
      Qt::AlignCenter, QStringLiteral("絶対湿度 X [kg/kg']"));
  painter.restore();
}

// Title, pressure and what each colour means, above the plot.
void PaintHeading(QPainter& painter, const ChartFrame& frame, chart::EnthalpyUnit unit) {
  const QRectF plot = PlotRect(frame);
  painter.setFont(ChartFont(13, true));
  painter.setPen(kInk);
  const QString title = unit == chart::EnthalpyUnit::kKcalPerKg
                            ? QStringLiteral("湿り空気線図  760 mmHg")
                            : QStringLiteral("湿り空気線図  101.325 kPa");
  const QFontMetricsF titleMetrics(painter.font());
  const double titleWidth = titleMetrics.horizontalAdvance(title);
  painter.drawText(QRectF(plot.left(), 4, titleWidth + 4, plot.top() - 6),
                   Qt::AlignLeft | Qt::AlignVCenter, title);
  painter.setFont(ChartFont(11));
  const QFontMetricsF metrics(painter.font());
  const std::pair<CurveFamily, QString> legend[] = {
      {CurveFamily::kRelativeHumidity, QStringLiteral("相対湿度 RH [%]")},
      {CurveFamily::kEnthalpy, QStringLiteral("比エンタルピー H [%1]").arg(EnthalpyUnitText(unit))},
      {CurveFamily::kWetBulb, QStringLiteral("湿球温度 WB [℃]")},
      {CurveFamily::kVolume, QStringLiteral("比容積 V [m³/kg]")}};
  double x = plot.left() + titleWidth + 24;
  const double y = (4 + plot.top() - 2) / 2;
  for (const auto& [family, text] : legend) {
    painter.setPen(FamilyPen(family));
    painter.drawLine(QPointF(x, y), QPointF(x + 18, y));
    painter.setPen(FamilyColour(family));
    const double w = metrics.horizontalAdvance(text);
    painter.drawText(QRectF(x + 22, y - metrics.height() / 2, w + 2, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
    x += 22 + w + 18;
  }
}

}  // namespace

void PaintChart(QPainter& painter, QSizeF size, chart::ChartModel& model,
                const QString& separator) {
  const ChartFrame frame(size.width(), size.height(), model.Range());
  const chart::ChartCurves& curves = model.Curves();
  const QRectF plot = PlotRect(frame);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(QRectF(QPointF(0, 0), size), kPaper);

  painter.save();
  painter.setClipRect(plot);
  PaintGrid(painter, frame, curves);
  PaintCurves(painter, frame, curves);
  painter.restore();

  LabelPlacer labels(painter, plot);
  detail::PaintOutsideNote(painter, labels, frame, model, separator);
  const detail::CurrentBox current = detail::PlaceCurrent(painter, labels, frame, model, separator);
  detail::PaintTrail(painter, labels, frame, model.History());
  PaintCurveLabels(painter, labels, frame, curves, separator);
  // The mark and its box on top of everything in the plot.
  detail::PaintCurrent(painter, current);
  PaintScales(painter, frame, curves, separator);
  PaintHeading(painter, frame, model.Unit());
  painter.restore();
}

}  // namespace vaporin::chartview