// The legend under the plot: a swatch and a name for every zone, for the
// data (its dots, or the density map's colour bar in hours per cell) and
// for each kind of line of a process on show. It takes a band of its own
// under the temperature scale, so it never covers the data; the band grows
// a line at a time as the entries need. Internal to chartview.
#pragma once

#include <cstddef>
#include <vector>

#include <QRectF>
#include <QSizeF>
#include <QString>

#include "chart/chart_model.h"
#include "chartview/chart_labels.h"
#include "chartview/chart_process_paint.h"

class QPainter;

namespace vaporin::chartview::detail {

enum class Swatch { kDots, kClassDots, kColourBar, kZone, kProcess, kCoil, kRoom };

struct LegendEntry {
  Swatch swatch = Swatch::kDots;
  std::size_t zone = 0;  // for kZone: the zone's place in the model's list; for kClassDots the class's
  QString text;
  QRectF rect;  // where it goes, swatch and text
};

struct LegendLayout {
  std::vector<LegendEntry> entries;
  double height = 0;  // of the band at the canvas's foot; 0 without entries
};

// The entries for what `model` and `process` show, laid out in lines across
// a canvas of `size`.
LegendLayout LayOutLegend(QSizeF size, chart::ChartModel& model, const ProcessPicture* process);

// Paints the entries; the colour bar runs from 0 to `densityHours`.
void PaintLegend(QPainter& painter, const LegendLayout& legend, double densityHours,
                 const QString& separator, std::vector<PlacedLabel>* placed);

// The hours of a cell of the density map as the colour bar writes them:
// whole hours without decimals, others with two.
QString HoursText(double hours, const QString& separator);

}  // namespace vaporin::chartview::detail
