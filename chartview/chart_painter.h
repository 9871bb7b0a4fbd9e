// Paints the chart: grid, curves with their labels, the scales, the trail of
// earlier states and the current state with its six values. The window, the
// image copy and the PNG and SVG files all come from this one painter.
#pragma once

#include <vector>

#include <QRectF>
#include <QSizeF>
#include <QString>

#include "chart/chart_model.h"
#include "chartview/chart_labels.h"

class QPainter;

namespace vaporin::chartview {

// Where the texts went, for callers that check the layout.
struct PaintRecord {
  std::vector<PlacedLabel> labels;  // inside the plot
  std::vector<QRectF> heading;      // the title and each legend entry
};

// Paints `model` over a canvas of `size` pixels from the painter's origin.
void PaintChart(QPainter& painter, QSizeF size, chart::ChartModel& model,
                const QString& decimalSeparator, PaintRecord* record = nullptr);

}  // namespace vaporin::chartview
