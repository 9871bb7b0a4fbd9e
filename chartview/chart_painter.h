// Paints the chart: grid, curves with their labels, the scales, the trail of
// earlier states and the current state with its six values. The window, the
// image copy and the PNG and SVG files all come from this one painter.
#pragma once

#include <QSizeF>
#include <QString>

#include "chart/chart_model.h"

class QPainter;

namespace vaporin::chartview {

// Paints `model` over a canvas of `size` pixels from the painter's origin.
void PaintChart(QPainter& painter, QSizeF size, chart::ChartModel& model,
                const QString& decimalSeparator);

}  // namespace vaporin::chartview
