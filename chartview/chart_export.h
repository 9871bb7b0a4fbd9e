// The chart as an image, as files and on paper, painted by the same painter
// as the window.
#pragma once

#include <stdexcept>

#include <QImage>
#include <QSize>
#include <QString>

#include "chart/chart_model.h"
#include "chartview/chart_painter.h"
#include "files/replace_file.h"

class QPrinter;

namespace vaporin::chartview {

// SaveChart's refusal of a size or a resolution out of bounds.
class ExportSizeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file of the chart: `size` is the file's size in pixels (the PNG's, the
// PDF's page and the SVG's canvas at `dpi`); `dpi` sets the physical size
// and the scale of the text and lines, which at 96 dpi are those of the
// screen. The state is a mark with a short label unless `paint` asks for
// the box of values.
struct ExportOptions {
  QSize size{1200, 800};
  int dpi = 96;
  PaintOptions paint = FilePaint();
};
inline constexpr int kScreenDpi = 96;
// The smallest layout the chart is drawn at, in pixels at 96 per inch: a
// file physically smaller than this at its dpi has its text and lines
// scaled down until the chart, its scales and its legend fit.
inline constexpr int kSmallestLayoutWidth = 560;
inline constexpr int kSmallestLayoutHeight = 360;
// The bounds offered for a chosen size and resolution.
inline constexpr int kSmallestExport = 200;    // px
inline constexpr int kLargestExport = 10000;   // px, along either side
inline constexpr int kLowestDpi = 48;
inline constexpr int kHighestDpi = 1200;

// The scale from the layout to the file's pixels: dpi / 96, or less for a
// file too small at its dpi for the smallest layout (never below half).
double ExportScale(const ExportOptions& options);
// The layout size the chart is drawn at: the file's pixels over the scale.
QSizeF LayoutSize(const ExportOptions& options);

// The file's physical size and its text's scale, as the export dialog shows
// them: "203.2 × 127.0 mm, 文字 ×3.13".
QString ExportSizeText(const ExportOptions& options);

// The chart laid out at `size` and painted into an image `scale` times as
// many pixels along each side.
QImage RenderChartImage(chart::ChartModel& model, QSize size, const QString& decimalSeparator,
                        double scale = 1.0, const PaintOptions& paint = FilePaint());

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
                QPrinter& printer, const PaintOptions& paint = FilePaint());

}  // namespace vaporin::chartview
