// The parts of the chart painting, shared by its two files: the chart's own
// lines and scales (chart_painter.cpp) and the calculated states on it
// (chart_marks.cpp). Internal to chartview.
#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "chart/chart_frame.h"
#include "chart/chart_model.h"
#include "chartview/chart_labels.h"

class QPainter;

namespace vaporin::chartview::detail {

inline QPointF Pixel(const chart::ChartFrame& frame, chart::ChartPoint p) {
  const chart::PixelPoint px = frame.ToPixel(p);
  return {px.px, px.py};
}

inline QRectF PlotRect(const chart::ChartFrame& frame) {
  const chart::PixelRect& r = frame.Plot();
  return {r.left, r.top, r.width, r.height};
}

// The current state's box of values (or, `withBox` false, its short label
// of DB and RH), placed in the first corner around its mark where it fits
// the plot clear of other labels (and, if it can be, of the trail's marks).
struct CurrentBox {
  QRectF box;
  QStringList lines;
  QColor colour;
  QPointF at;
  bool placed = false;
  bool framed = true;
};

CurrentBox PlaceCurrent(QPainter& painter, LabelPlacer& labels, const chart::ChartFrame& frame,
                        const chart::ChartModel& model, const QString& separator, bool withBox);
void PaintCurrent(QPainter& painter, const CurrentBox& current);
void PaintTrail(QPainter& painter, LabelPlacer& labels, const chart::ChartFrame& frame,
                const chart::StateHistory& history);
// A current state outside the shown range is named in a note in the plot's
// top right corner; its place is reserved in `labels`.
void PaintOutsideNote(QPainter& painter, LabelPlacer& labels, const chart::ChartFrame& frame,
                      chart::ChartModel& model, const QString& separator);

}  // namespace vaporin::chartview::detail
