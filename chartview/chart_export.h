// The chart as an image, as files and on paper, painted by the same painter
// as the window.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "chart/chart_model.h"
#include "files/replace_file.h"

class QPrinter;

namespace vaporin::chartview {

// The chart's layout size in pixels at 96 per inch; a higher `dpi` gives a
// PNG with more pixels and a PDF with finer detail, laid out the same.
struct ExportOptions {
  QSize size{1200, 800};
  int dpi = 96;
};
inline constexpr int kScreenDpi = 96;
// The bounds offered for a chosen size and resolution.
inline constexpr int kSmallestExport = 200;    // px
inline constexpr int kLargestExport = 10000;   // px, along either side
inline constexpr int kLowestDpi = 48;
inline constexpr int kHighestDpi = 1200;

// The chart laid out at `size` and painted into an image `scale` times as
// many pixels along each side.
QImage RenderChartImage(chart::ChartModel& model, QSize size, const QString& decimalSeparator,
                        double scale = 1.0);

// The file's bytes: SVG when the name ends in ".svg", PDF (vector) when in
// ".pdf" (any case), PNG otherwise. Throws std::runtime_error with a message
// for the user when the options are out of bounds.
QByteArray ChartFileBytes(chart::ChartModel& model, const ExportOptions& options,
                          const QString& decimalSeparator, const QString& path);

// Writes the chart to `path` as ChartFileBytes forms it, whole or not at
// all; a FIFO, device or socket is refused, or written through with
// kWriteThrough. Throws std::runtime_error with a message for the user when
// the file cannot be written.
void SaveChart(chart::ChartModel& model, const ExportOptions& options,
               const QString& decimalSeparator, const QString& path,
               files::NotRegular others = files::NotRegular::kRefuse);
inline void SaveChart(chart::ChartModel& model, QSize size, const QString& decimalSeparator,
                      const QString& path) {
  SaveChart(model, ExportOptions{size, kScreenDpi}, decimalSeparator, path);
}

// Paints the chart on `printer`'s page, laid out at `size` and scaled to fit
// the page with its proportions kept.
void PrintChart(chart::ChartModel& model, QSize size, const QString& decimalSeparator,
                QPrinter& printer);

}  // namespace vaporin::chartview
