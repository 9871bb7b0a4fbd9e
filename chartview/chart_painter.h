// Paints the chart: grid, curves with their labels, the scales, the trail of
// earlier states, the current state with its values, the data, the zones, a
// process on show and the legend of what is drawn. The window, the image
// copy, the print and the files all come from this one painter.
#pragma once

#include <optional>
#include <vector>

#include <QRectF>
#include <QSizeF>
#include <QString>

#include "chart/chart_frame.h"
#include "chart/chart_model.h"
#include "chartview/chart_labels.h"
#include "chartview/chart_process_paint.h"

class QPainter;

namespace vaporin::chartview {

// The chart's look: the screen's colours, or a report's: every line of the
// chart in grey inks told apart by weight and dash, colour kept for the data,
// zones and processes, and the enthalpy scale skewed beyond the saturation
// curve in place of labels along the plot's edges.
enum class ChartLook { kScreen, kReport };

// What a painting shows besides the model.
struct PaintOptions {
  ChartLook look = ChartLook::kScreen;
  // The current state's box of its values, as on screen; without it the
  // state is a mark with a short label (DB and RH), as files show it.
  bool readoutBox = true;
  // A chain of steps and a room line drawn with the chart and named in its
  // legend; none when null.
  const ProcessPicture* process = nullptr;
  // The heading's title in place of the chart's name; the pressure follows.
  QString title;
};

// As files show the chart: the state a mark with a short label.
inline PaintOptions FilePaint() {
  PaintOptions options;
  options.readoutBox = false;
  return options;
}

// Where the texts went, for callers that check the layout.
struct PaintRecord {
  std::vector<PlacedLabel> labels;   // inside the plot
  std::vector<QRectF> heading;       // the title and each curve family's entry
  std::vector<PlacedLabel> legend;   // under the plot: each entry, and the colour bar's top value
  std::optional<double> densityHours;  // the colour bar's top: the densest cell's hours
};

// The plot's place on a canvas of `size` once the legend under it has its
// room: what the painter draws with and what the pointer reads.
chart::ChartFrame ChartFrameOf(QSizeF size, chart::ChartModel& model,
                               const PaintOptions& options = {});

// Paints `model` over a canvas of `size` pixels from the painter's origin.
void PaintChart(QPainter& painter, QSizeF size, chart::ChartModel& model,
                const QString& decimalSeparator, const PaintOptions& options = {},
                PaintRecord* record = nullptr);

}  // namespace vaporin::chartview
