/*
 * Works in two passes: LayOutLegend picks the entries that the model and the process call for and
 * gives each a rectangle, then PaintLegend draws swatch and text into those rectangles. Both
 * measure with the same font, and the widths summed in EntryWidth have to match the steps
 * PaintLegend takes across an entry, or texts are cut short or run into their neighbours. Each
 * entry carries the index of its zone or class, from which its colour is looked up when it is
 * painted.
 */
#include "chartview/chart_legend.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include "chart/chart_frame.h"
#include "chartview/chart_overlay.h"
#include "chartview/chart_style.h"
#include "platform/number_text.h"
#include "platform/words.h"

namespace vaporin::chartview::detail {
namespace {

constexpr int kLegendFont = 11;        // px
constexpr double kSwatch = 22;         // px, a swatch's width
constexpr double kAfterSwatch = 4;     // px
constexpr double kBetween = 16;        // px between entries
constexpr double kLinePad = 4;         // px between lines
constexpr double kBandPad = 4;         // px above and below the lines
constexpr double kBarWidth = 96;       // px, the colour bar
constexpr int kBarSteps = 24;          // bands of colour along it

// Reads the chain unchecked, so the caller must first know that it is set, as LayOutLegend does. A
// chain of three steps gives "Process P0→P3".
QString ProcessText(const ProcessPicture& process) {
  const std::size_t steps = process.chain->steps.size();
  return steps == 0 ? platform::QTr("Process P0")
                    : platform::QTr("Process P0→P%1").arg(steps);
}

bool HasCoil(const ProcessPicture& process) {
  if (!process.chain) return false;
  return std::any_of(process.chain->steps.begin(), process.chain->steps.end(),
                     [](const process::StepOutcome& s) { return s.apparatusDewPoint.has_value(); });
}

// The room the colour bar's value takes: the widest value a year of hours
// in one cell writes.
double BarValueWidth(const QFontMetricsF& metrics) {
  // A fixed text stands in for the real value because the layout is not told the hours; they reach
  // only PaintLegend.
  return metrics.horizontalAdvance(QStringLiteral("8760.00"));
}

double EntryWidth(const LegendEntry& e, const QFontMetricsF& metrics) {
  const double text = metrics.horizontalAdvance(e.text);
  // The parts in the order PaintLegend draws them: name, gap, "0", 3 px, the bar, 3 px, the top
  // value. A change to either place needs the same change in the other.
  if (e.swatch == Swatch::kColourBar)
    return text + kAfterSwatch + metrics.horizontalAdvance(QStringLiteral("0")) + 3 + kBarWidth + 3 +
           BarValueWidth(metrics);
  return kSwatch + kAfterSwatch + text;
}

}  // namespace

QString HoursText(double hours, const QString& separator) {
  // The comparison is exact: 12 gets no decimals, 12.5 gets two.
  return platform::FormatFixed(hours, hours == std::round(hours) ? 0 : 2, separator);
}

LegendLayout LayOutLegend(QSizeF size, chart::ChartModel& model, const ProcessPicture* process) {
  LegendLayout out;
  const std::size_t rows = model.VisibleRows().size();
  const chart::PointClasses& classes = model.Data().classes;
  // The data gets at most one entry, chosen by the same tests in the same order as in PaintData:
  // classes first, then the density map above kDensityAbove rows, then plain dots. If the two
  // differed, the legend would explain a picture that is not drawn.
  if (!classes.names.empty() && rows > 0) {
    for (std::size_t k = 0; k < classes.names.size(); ++k)
      out.entries.push_back({Swatch::kClassDots, k, QString::fromStdString(classes.names[k]), {}});
  } else if (rows > kDensityAbove)
    out.entries.push_back({Swatch::kColourBar, 0, platform::QTr("Data density [hours/cell]"), {}});
  else if (rows > 0)
    out.entries.push_back({Swatch::kDots, 0, platform::QTr("Data (%1 rows)").arg(rows), {}});
  for (std::size_t i = 0; i < model.Zones().size(); ++i)
    out.entries.push_back({Swatch::kZone, i, QString::fromStdString(model.Zones()[i].Name()), {}});
  if (process != nullptr && process->chain) {
    out.entries.push_back({Swatch::kProcess, 0, ProcessText(*process), {}});
    if (HasCoil(*process))
      out.entries.push_back({Swatch::kCoil, 0, platform::QTr("Coil → ADP (apparatus dew point)"), {}});
  }
  if (process != nullptr && process->room && process->room->ratio > 0)
    out.entries.push_back({Swatch::kRoom, 0, platform::QTr("Room SHR line"), {}});
  // The height stays 0 here, so an empty legend takes no band from the canvas.
  if (out.entries.empty()) return out;

  const QFontMetricsF metrics(ChartFont(kLegendFont));
  const double line = metrics.height() + kLinePad;
  const double left = chart::kPlotMarginLeft;
  const double right = size.width() - 4;
  double x = left;
  int lineNo = 0;
  for (LegendEntry& e : out.entries) {
    // An entry wider than a whole line is cut to the line's width; PaintLegend then shortens its
    // text with an ellipsis.
    const double w = std::min(EntryWidth(e, metrics), right - left);
    // The first entry of a line never wraps, so no line is left empty.
    if (x > left && x + w > right) {
      x = left;
      ++lineNo;
    }
    e.rect = QRectF(x, lineNo * line, w, metrics.height());
    x += w + kBetween;
  }
  // Lines count from 0. With two lines and a font 14 px high, a line takes 18 px and the band 2 *
  // 18 + 2 * 4 = 44 px.
  out.height = (lineNo + 1) * line + 2 * kBandPad;
  // From the band's top to the canvas's.
  const double top = size.height() - out.height + kBandPad;
  // A separate pass, since the band's top depends on its height, which is known only when the last
  // entry has its line.
  for (LegendEntry& e : out.entries) e.rect.translate(0, top);
  return out;
}

void PaintLegend(QPainter& painter, const LegendLayout& legend, double densityHours,
                 const QString& separator, std::vector<PlacedLabel>* placed) {
  if (legend.entries.empty()) return;
  painter.save();
  painter.setFont(ChartFont(kLegendFont));
  const QFontMetricsF metrics(painter.font());
  for (const LegendEntry& e : legend.entries) {
    const QRectF r = e.rect;
    const double y = r.center().y();
    const QRectF swatch(r.left(), y - 5, kSwatch, 10);
    QRectF text(swatch.right() + kAfterSwatch, r.top(), r.right() - swatch.right() - kAfterSwatch,
                r.height());
    // The painter keeps its brush from one entry to the next, so each entry starts without one.
    painter.setBrush(Qt::NoBrush);
    switch (e.swatch) {
      case Swatch::kDots:
      case Swatch::kClassDots:
        painter.setPen(Qt::NoPen);
        painter.setBrush(e.swatch == Swatch::kDots ? kDataDot : ClassDot(e.zone));
        for (double dx : {4.0, 11.0, 18.0}) painter.drawEllipse(QPointF(r.left() + dx, y + (dx == 11 ? -2 : 2)), 2.2, 2.2);
        break;
      case Swatch::kColourBar: {
        // The name, then "0", the bar and its top value.
        text = QRectF(r.left(), r.top(), metrics.horizontalAdvance(e.text) + 1, r.height());
        const QString zero = QStringLiteral("0");
        const double zeroLeft = text.right() + kAfterSwatch;
        const double barLeft = zeroLeft + metrics.horizontalAdvance(zero) + 3;
        painter.setPen(kInk);
        painter.drawText(QRectF(zeroLeft, r.top(), barLeft - zeroLeft, r.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, zero);
        painter.setPen(Qt::NoPen);
        for (int k = 0; k < kBarSteps; ++k) {
          // Takes the colour at the middle of each band: the first of the 24 stands at 0.5 / 24,
          // about 0.02, and the last at 23.5 / 24, about 0.98.
          painter.setBrush(DensityColour((k + 0.5) / kBarSteps));
          // Each band is 96 / 24 = 4 px wide; the extra 0.05 px laps over the next one so that no
          // seam shows between them.
          painter.drawRect(QRectF(barLeft + k * kBarWidth / kBarSteps, y - 5,
                                  kBarWidth / kBarSteps + 0.05, 10));
        }
        painter.setPen(QPen(kFrame, 0.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(barLeft, y - 5, kBarWidth, 10));
        const QString top = HoursText(densityHours, separator);
        const QRectF topRect(barLeft + kBarWidth + 3, r.top(), BarValueWidth(metrics), r.height());
        painter.setPen(kInk);
        painter.drawText(topRect, Qt::AlignLeft | Qt::AlignVCenter, top);
        // Recorded apart from the entry, whose own text does not hold this value.
        if (placed != nullptr) placed->push_back({top, topRect});
        break;
      }
      case Swatch::kZone: {
        painter.setBrush(ZoneFill(e.zone));
        QPen pen = ZonePen(e.zone);
        painter.setPen(pen);
        // Drawn a pixel inside the swatch to leave room for the width of the pen.
        painter.drawRect(swatch.adjusted(1, 1, -1, -1));
        break;
      }
      case Swatch::kProcess: {
        painter.setPen(QPen(kProcessInk, 1.8));
        // The shaft ends 4 px short of the tip, inside the 7 px head, so that its blunt end does
        // not show past the point.
        const QPointF a(swatch.left(), y), b(swatch.right() - 4, y);
        painter.drawLine(a, b);
        painter.setBrush(kProcessInk);
        painter.drawPolygon(QPolygonF{QPointF(swatch.right(), y), QPointF(swatch.right() - 7, y - 3.5),
                                      QPointF(swatch.right() - 7, y + 3.5)});
        break;
      }
      case Swatch::kCoil:
        painter.setPen(QPen(kCoilLine, 1.0, Qt::DashLine));
        painter.drawLine(QPointF(swatch.left(), y), QPointF(swatch.right(), y));
        break;
      case Swatch::kRoom:
        painter.setPen(QPen(kRoomLine, 1.4, Qt::DashDotLine));
        painter.drawLine(QPointF(swatch.left(), y), QPointF(swatch.right(), y));
        break;
    }
    painter.setPen(kInk);
    // The extra pixel keeps rounding in the measured width from shortening a text that fits.
    const QString shown = metrics.elidedText(e.text, Qt::ElideRight, text.width() + 1);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shown);
    // Records the full text even where a shortened one was drawn, with the rectangle of the whole
    // entry, swatch included.
    if (placed != nullptr) placed->push_back({e.text, r});
  }
  painter.restore();
}

}  // namespace vaporin::chartview::detail
