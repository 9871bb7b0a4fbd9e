#include "chartview/chart_overlay.h"

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "chart/chart_density.h"
#include "chartview/chart_paint_parts.h"
#include "chartview/chart_style.h"

namespace vaporin::chartview::detail {
namespace {

// Zone colours, in turn.
const QColor kZoneColours[] = {{0, 140, 150}, {190, 120, 0}, {150, 40, 130}, {60, 130, 30},
                               {200, 60, 60},  {60, 90, 200}, {120, 90, 60}};

QColor ZoneColour(std::size_t i) { return kZoneColours[i % std::size(kZoneColours)]; }

// From pale to dark as the hours grow, on a square-root scale so that a
// few hours still show beside a thousand.
QRgb DensityColour(double share) {
  const double t = std::sqrt(std::clamp(share, 0.0, 1.0));
  const int r = static_cast<int>(255 - t * (255 - 120));
  const int g = static_cast<int>(230 - t * (230 - 20));
  const int b = static_cast<int>(120 - t * (120 - 60));
  return qRgba(r, g, b, static_cast<int>(120 + 120 * t));
}

}  // namespace

void PaintData(QPainter& painter, const chart::ChartFrame& frame, chart::ChartModel& model) {
  const chart::DataSet& data = model.Data();
  const std::vector<std::size_t>& rows = model.VisibleRows();
  if (rows.empty()) return;
  painter.save();
  painter.setClipRect(PlotRect(frame));
  if (rows.size() > kDensityAbove) {
    const chart::DensityGrid grid =
        chart::DensityOf(frame, data.points, rows, data.hoursPerRow, kDensityCell);
    QImage image(grid.columns, grid.rows, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (grid.maxHours > 0)
      for (int r = 0; r < grid.rows; ++r) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(r));
        for (int c = 0; c < grid.columns; ++c)
          if (const double h = grid.At(c, r); h > 0) line[c] = DensityColour(h / grid.maxHours);
      }
    const QRectF plot = PlotRect(frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(plot.topLeft(), QSizeF(grid.columns * grid.cellPixels,
                                                    grid.rows * grid.cellPixels)),
                      image);
  } else {
    QColor dot(200, 110, 0);
    dot.setAlpha(170);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    for (std::size_t i : rows) {
      const chart::DataPoint& p = data.points[i];
      if (!frame.Range().Contains({p.db, p.x})) continue;
      painter.drawEllipse(Pixel(frame, {p.db, p.x}), 2.2, 2.2);
    }
  }
  painter.restore();
}

void PaintZones(QPainter& painter, const chart::ChartFrame& frame, const chart::ChartModel& model) {
  painter.save();
  painter.setClipRect(PlotRect(frame));
  for (std::size_t i = 0; i < model.Zones().size(); ++i) {
    const chart::Zone& zone = model.Zones()[i];
    QPolygonF outline;
    for (chart::ChartPoint p : zone.Outline()) outline << Pixel(frame, p);
    QColor fill = ZoneColour(i);
    fill.setAlpha(28);
    painter.setBrush(fill);
    painter.setPen(QPen(ZoneColour(i), 1.6));
    painter.drawPolygon(outline);
  }
  painter.restore();
}

void PaintZoneNames(QPainter& painter, LabelPlacer& labels, const chart::ChartFrame& frame,
                    const chart::ChartModel& model) {
  painter.setFont(ChartFont(11, true));
  const QRectF plot = PlotRect(frame);
  for (std::size_t i = 0; i < model.Zones().size(); ++i) {
    const chart::Zone& zone = model.Zones()[i];
    const QString name = QString::fromStdString(zone.Name());
    // Inside the zone's upper right corner: the warmest of its most humid
    // points (nested envelopes end at different temperatures there); else
    // above its most humid point.
    std::vector<QPointF> outline;
    for (chart::ChartPoint p : zone.Outline()) {
      const QPointF px = Pixel(frame, p);
      if (plot.contains(px)) outline.push_back(px);
    }
    if (outline.empty()) continue;
    const double top = std::min_element(outline.begin(), outline.end(), [](auto a, auto b) {
                         return a.y() < b.y();
                       })->y();
    QPointF corner(-INFINITY, top);
    for (const QPointF& p : outline)
      if (p.y() <= top + 1.5 && p.x() > corner.x()) corner = p;
    QRectF rect = labels.RectOf(name, corner, LabelAnchor::kCentre);
    rect.moveTopRight(corner + QPointF(-4, 4));
    const QColor colour = ZoneColour(i);
    if (labels.Reserve(rect)) {
      QColor ground = kPaper;
      ground.setAlpha(200);
      painter.fillRect(rect, ground);
      painter.setPen(colour);
      painter.drawText(rect, Qt::AlignCenter, name);
      continue;
    }
    labels.Draw(name, QPointF(corner.x() - rect.width() / 2, top), LabelAnchor::kAbove, colour,
                true);
  }
}

void PaintDraft(QPainter& painter, const chart::ChartFrame& frame,
                const std::vector<chart::ChartPoint>& corners) {
  if (corners.empty()) return;
  QPolygonF line;
  for (chart::ChartPoint p : corners) line << Pixel(frame, p);
  painter.save();
  painter.setClipRect(PlotRect(frame));
  painter.setPen(QPen(kCurrent, 1.5, Qt::DashLine));
  painter.drawPolyline(line);
  if (line.size() > 2) {
    painter.setPen(QPen(kCurrent, 1.0, Qt::DotLine));
    painter.drawLine(line.back(), line.front());
  }
  painter.setPen(QPen(kCurrent, 1.2));
  painter.setBrush(kPaper);
  for (const QPointF& p : line) painter.drawRect(QRectF(p - QPointF(3, 3), QSizeF(6, 6)));
  painter.restore();
}

}  // namespace vaporin::chartview::detail
