#include "chartview/chart_overlay.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "chart/chart_density.h"
#include "chartview/chart_paint_parts.h"
#include "chartview/chart_style.h"

namespace vaporin::chartview::detail {
namespace {

}  // namespace

double PaintData(QPainter& painter, const chart::ChartFrame& frame, chart::ChartModel& model) {
  const chart::DataSet& data = model.Data();
  const std::vector<std::size_t>& rows = model.VisibleRows();
  if (rows.empty()) return 0;
  painter.save();
  painter.setClipRect(PlotRect(frame));
  double densest = 0;
  if (!data.classes.names.empty()) {
    // Each class its own dots, however many rows: the classes are the point.
    painter.setPen(Qt::NoPen);
    for (std::size_t i : rows) {
      const chart::DataPoint& p = data.points[i];
      const int k = i < data.classes.classOf.size() ? data.classes.classOf[i] : -1;
      if (k < 0 || !frame.Range().Contains({p.db, p.x})) continue;
      painter.setBrush(ClassDot(static_cast<std::size_t>(k)));
      painter.drawEllipse(Pixel(frame, {p.db, p.x}), 1.8, 1.8);
    }
  } else if (rows.size() > kDensityAbove) {
    const chart::DensityGrid grid =
        chart::DensityOf(frame, data.points, rows, data.hoursPerRow, kDensityCell);
    densest = grid.maxHours;
    // Each cell a rectangle of its own colour, so that files stay vector
    // and crisp at any size; a run of cells of one colour along a row is one
    // rectangle. Edges on whole cells, without smoothing, so that no seam
    // shows between neighbours.
    const QRectF plot = PlotRect(frame);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    if (grid.maxHours > 0)
      for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns;) {
          const double h = grid.At(c, r);
          if (h <= 0) {
            ++c;
            continue;
          }
          const QColor colour = DensityColour(h / grid.maxHours);
          int end = c + 1;
          while (end < grid.columns && grid.At(end, r) > 0 &&
                 DensityColour(grid.At(end, r) / grid.maxHours) == colour)
            ++end;
          painter.setBrush(colour);
          painter.drawRect(QRectF(plot.left() + c * grid.cellPixels, plot.top() + r * grid.cellPixels,
                                  (end - c) * grid.cellPixels, grid.cellPixels));
          c = end;
        }
      }
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDataDot);
    for (std::size_t i : rows) {
      const chart::DataPoint& p = data.points[i];
      if (!frame.Range().Contains({p.db, p.x})) continue;
      painter.drawEllipse(Pixel(frame, {p.db, p.x}), 2.0, 2.0);
    }
  }
  painter.restore();
  return densest;
}

void PaintZones(QPainter& painter, const chart::ChartFrame& frame, const chart::ChartModel& model) {
  painter.save();
  painter.setClipRect(PlotRect(frame));
  for (std::size_t i = 0; i < model.Zones().size(); ++i) {
    const chart::Zone& zone = model.Zones()[i];
    QPolygonF outline;
    for (chart::ChartPoint p : zone.Outline()) outline << Pixel(frame, p);
    painter.setBrush(ZoneFill(i));
    painter.setPen(ZonePen(i));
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
    const QColor colour = ZonePen(i).color();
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
