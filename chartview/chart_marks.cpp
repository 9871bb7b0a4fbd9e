// The calculated states on the chart: the trail, the current state with its
// values, and the note for a state no range can show.
#include <algorithm>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>

#include "chart/chart_trail.h"
#include "chartview/chart_paint_parts.h"
#include "chartview/chart_style.h"
#include "chartview/chart_text.h"
#include "engine/quantity_table.h"
#include "platform/number_text.h"
#include "platform/words.h"

namespace vaporin::chartview::detail {
namespace {
constexpr double kMarkRadius = 5;   // px, the current state
constexpr double kTrailRadius = 4;  // px, an earlier state

// A framed box on a nearly opaque paper ground, for text over the curves.
void PaintTextBox(QPainter& painter, const QRectF& box, const QColor& border) {
  QColor ground = kPaper;
  ground.setAlpha(235);
  painter.setPen(QPen(border, 1.0));
  painter.setBrush(ground);
  painter.drawRect(box);
  painter.setBrush(Qt::NoBrush);
}
}  // namespace

using chart::ChartFrame;

void PaintTrail(QPainter& painter, LabelPlacer& labels, const ChartFrame& frame,
                const chart::StateHistory& history) {
  // The path runs through every state, an outside one at its mark on the
  // edge.
  QPolygonF path;
  const auto place = [&](const chart::MarkedState& s) {
    if (!chart::Showable(s.Point())) return;
    const chart::PixelPoint p = chart::TrailPlace(frame, s.Point());
    path << QPointF(p.px, p.py);
  };
  for (const chart::MarkedState& s : history.Trail()) place(s);
  if (history.Current()) place(*history.Current());
  QColor faint = kTrail;
  faint.setAlpha(150);
  painter.setPen(QPen(faint, 1.2, Qt::DotLine));
  painter.drawPolyline(path);
  painter.setFont(ChartFont(11, true));
  for (const chart::TrailMark& mark : chart::TrailMarks(history, frame, kTrailRadius + 2)) {
    QColor colour = mark.warning ? kWarning : kTrail;
    colour.setAlpha(190);
    const QPointF at(mark.at.px, mark.at.py);
    QStringList numbers;
    for (int n : mark.numbers) numbers << QString::number(n);
    const QString text = numbers.join(u',');
    painter.setPen(QPen(colour, 1.0));
    if (!mark.outside) {
      painter.setBrush(kPaper);
      painter.drawEllipse(at, kTrailRadius, kTrailRadius);
      painter.setBrush(Qt::NoBrush);
      // Above left of the mark, else below right, else left out.
      if (!labels.Draw(text, at + QPointF(kTrailRadius, -kTrailRadius), LabelAnchor::kAboveLeft,
                       colour, true))
        labels.Draw(text, at + QPointF(kTrailRadius + 2, kTrailRadius + 6), LabelAnchor::kRightOf,
                    colour, true);
      continue;
    }
    // An arrow on the edge pointing the way to the state, its number inside.
    const QPointF towards(mark.towardsX, mark.towardsY);
    const QPointF across(-towards.y(), towards.x());
    const QPointF tip = at;
    const QPointF base = tip - 9 * towards;
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF{tip, base + 4.5 * across, base - 4.5 * across});
    painter.setBrush(Qt::NoBrush);
    labels.Draw(text, tip - 18 * towards, LabelAnchor::kCentre, colour, true);
  }
}

CurrentBox PlaceCurrent(QPainter& painter, LabelPlacer& labels, const ChartFrame& frame,
                        const chart::ChartModel& model, const QString& separator, bool withBox) {
  CurrentBox out;
  const auto& current = model.History().Current();
  if (!current || !frame.Range().Contains(current->Point())) return out;
  out.colour = current->Warning() ? kWarning : kCurrent;
  out.at = Pixel(frame, current->Point());
  out.lines = StateLines(model.Constants(), *current, model.Unit(), separator);
  if (withBox) {
    out.lines << WarningLines(model.Constants(), *current, model.Unit(), separator);
  } else {
    // A short label: the dry bulb and the relative humidity.
    out.lines = QStringList{out.lines[0] + QStringLiteral(", ") + out.lines[1]};
    out.framed = false;
  }
  painter.setFont(ChartFont(11));
  const QFontMetricsF metrics(painter.font());
  double width = 0;
  for (const QString& line : out.lines) width = std::max(width, metrics.horizontalAdvance(line));
  const QSizeF size = out.framed ? QSizeF(width + 10, out.lines.size() * metrics.height() + 6)
                                 : QSizeF(width + 4, metrics.height() + 2);
  const double gap = kMarkRadius + 6;
  const QPointF at = out.at;
  // The mark itself stays clear of labels.
  labels.Reserve(
      QRectF(at - QPointF(kMarkRadius, kMarkRadius), QSizeF(2 * kMarkRadius, 2 * kMarkRadius)));
  // Marks of the trail that the box had better not hide.
  std::vector<QRectF> trail;
  for (const chart::MarkedState& s : model.History().Trail()) {
    const QPointF p = Pixel(frame, s.Point());
    trail.emplace_back(p - QPointF(8, 16), QSizeF(16, 24));
  }
  const QPointF corners[] = {at + QPointF(gap, -gap - size.height()), at + QPointF(gap, gap),
                             at + QPointF(-gap - size.width(), -gap - size.height()),
                             at + QPointF(-gap - size.width(), gap)};
  for (bool clearOfTrail : {true, false}) {
    for (QPointF corner : corners) {
      out.box = QRectF(corner, size);
      if (clearOfTrail && std::any_of(trail.begin(), trail.end(),
                                      [&](const QRectF& r) { return r.intersects(out.box); }))
        continue;
      if (labels.Reserve(out.box)) {
        out.placed = true;
        return out;
      }
    }
  }
  return out;
}

void PaintCurrent(QPainter& painter, const CurrentBox& current) {
  if (current.lines.isEmpty()) return;
  painter.setPen(QPen(kPaper, 1.5));
  painter.setBrush(current.colour);
  painter.drawEllipse(current.at, kMarkRadius, kMarkRadius);
  if (!current.placed) return;
  painter.setFont(ChartFont(11));
  const QFontMetricsF metrics(painter.font());
  if (!current.framed) {
    QColor ground = kPaper;
    ground.setAlpha(225);
    painter.fillRect(current.box, ground);
    painter.setPen(current.colour);
    painter.drawText(current.box, Qt::AlignCenter, current.lines.front());
    return;
  }
  PaintTextBox(painter, current.box, current.colour);
  for (int i = 0; i < current.lines.size(); ++i)
    painter.drawText(QRectF(current.box.left() + 5, current.box.top() + 3 + i * metrics.height(),
                            current.box.width() - 9, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, current.lines[i]);
}

void PaintOutsideNote(QPainter& painter, LabelPlacer& labels, const ChartFrame& frame,
                      chart::ChartModel& model, const QString& separator) {
  const auto& current = model.History().Current();
  if (!current || frame.Range().Contains(current->Point())) return;
  const QString where = model.CurrentOutsideChart()
                            ? platform::QTr("off the chart")
                            : platform::QTr("outside the range shown (Reset range shows it)");
  const auto shown = [&](int q, double value) {
    return platform::FormatFixed(value, Quantity(q).decimals, separator) + u' ' +
           QString::fromUtf8(UnitOf(q, UnitSpelling::kTypeset, false).data());
  };
  const QString text = platform::QTr("The current state (DB %1, X %2) is %3")
                           .arg(shown(kDB, current->db), shown(kX, current->x), where);
  painter.setFont(ChartFont(12, true));
  const QFontMetricsF metrics(painter.font());
  // In the plot's top right corner on a ground of its own, taken before any
  // label is placed, so no curve or trail label is written under it. The
  // trail's marks are drawn after it and stay visible.
  const QRectF plot = PlotRect(frame);
  const double width = std::min(metrics.horizontalAdvance(text) + 12, plot.width() - 8);
  const QRectF box(plot.right() - 4 - width, plot.top() + 4, width, metrics.height() + 6);
  labels.Reserve(box);
  PaintTextBox(painter, box, current->Warning() ? kWarning : kInk);
  painter.drawText(box.adjusted(6, 3, -6, -3), Qt::AlignRight | Qt::AlignVCenter, text);
}

}  // namespace vaporin::chartview::detail
