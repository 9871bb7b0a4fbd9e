// The chart as an image and as files, painted by the same painter as the
// window.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "chart/chart_model.h"

namespace vaporin::chartview {

// The chart painted into an image of `size` pixels.
QImage RenderChartImage(chart::ChartModel& model, QSize size, const QString& decimalSeparator);

// Writes the chart at `size` to `path`: SVG when the name ends in ".svg"
// (any case), PNG otherwise, replacing the file whole (symbolic links
// followed; anything but a file at the path is refused). Throws
// std::runtime_error with a message for the user, the system's reason
// included, when the file cannot be written.
void SaveChart(chart::ChartModel& model, QSize size, const QString& decimalSeparator,
               const QString& path);

}  // namespace vaporin::chartview
