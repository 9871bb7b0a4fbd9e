#include "chartview/chart_process_paint.h"

#include <cmath>
#include <optional>
#include <vector>

#include <QPainter>
#include <QPainterPath>

#include "chartview/chart_style.h"
#include "platform/number_text.h"
#include "platform/words.h"

namespace vaporin::chartview {
namespace {

constexpr double kArrowHead = 9;   // px, length of an arrow's head
constexpr double kLeavingMark = 4;  // px, radius of a leaving state's mark
constexpr double kProtractorRadius = 56;  // px

QPointF Pixel(const chart::ChartFrame& frame, const MoistAirState& s) {
  const chart::PixelPoint p = frame.ToPixel({s.DB, s.X});
  return {p.px, p.py};
}

void Arrow(QPainter& painter, QPointF from, QPointF to) {
  painter.drawLine(from, to);
  const QPointF d = to - from;
  const double length = std::hypot(d.x(), d.y());
  if (length < 1) return;
  const QPointF u = d / length;
  const QPointF n(-u.y(), u.x());
  const QPointF base = to - u * std::min(kArrowHead, length);
  QPolygonF head;
  head << to << base + n * (kArrowHead * 0.4) << base - n * (kArrowHead * 0.4);
  painter.setBrush(painter.pen().color());
  painter.drawPolygon(head);
  painter.setBrush(Qt::NoBrush);
}

// A point of the chain to name: its mark's centre, the name and its ink.
struct PointName {
  QPointF at;
  QString text;
  QColor colour;
};

// Names each point at the first place around its mark that is free of
// other labels, of every mark of the chain and of its lines; where none is,
// above right of the mark regardless, unreserved, as a point must be named.
std::vector<ProcessName> PlaceNames(LabelPlacer& labels, const std::vector<PointName>& names,
                                    const std::vector<QPolygonF>& lines) {
  for (const PointName& n : names)
    labels.KeepClear(QRectF(n.at - QPointF(kLeavingMark + 1, kLeavingMark + 1),
                            QSizeF(2 * kLeavingMark + 2, 2 * kLeavingMark + 2)));
  for (const QPolygonF& line : lines) labels.AvoidLine(line);
  constexpr double d = kLeavingMark + 2;
  std::vector<ProcessName> placed;
  for (const PointName& n : names) {
    const QRectF size = labels.RectOf(n.text, QPointF(0, 0), LabelAnchor::kCentre);
    const double w = size.width(), h = size.height();
    const QPointF corners[] = {{d, -d - h},          {-d - w, -d - h}, {d, d},
                               {-d - w, d},          {d + 2, -h / 2},  {-d - 2 - w, -h / 2},
                               {-w / 2, -d - 2 - h}, {-w / 2, d + 2}};
    std::optional<QRectF> rect;
    for (QPointF c : corners)
      if ((rect = labels.Claim(n.text, n.at + c, LabelAnchor::kTopLeftAt))) break;
    placed.push_back({n.text, n.colour, rect.value_or(QRectF(n.at + corners[0], QSizeF(w, h)))});
  }
  return placed;
}

// A straight line of the chart through `p` with slope `dxdt` [kg/kg' per K],
// drawn across the whole plot (the painter clips it).
void LineThrough(QPainter& painter, const chart::ChartFrame& frame, double db, double x,
                 double dxdt) {
  const chart::ChartRange& r = frame.Range();
  const double span = r.DbSpan() * 2;
  const chart::PixelPoint a = frame.ToPixel({db - span, x - span * dxdt});
  const chart::PixelPoint b = frame.ToPixel({db + span, x + span * dxdt});
  painter.drawLine(QPointF(a.px, a.py), QPointF(b.px, b.py));
}

void PaintProtractor(QPainter& painter, const chart::ChartFrame& frame,
                     const MoistAirState& constants) {
  const chart::PixelRect& plot = frame.Plot();
  // Clear of the enthalpy labels along the left edge, on its own paper.
  const QPointF centre(plot.left + 44, plot.top + kProtractorRadius + 22);
  QColor ground = kPaper;
  ground.setAlpha(235);
  painter.setPen(QPen(kFrame, 1.0));
  painter.setBrush(ground);
  painter.drawRect(QRectF(centre.x() - 8, centre.y() - kProtractorRadius - 18,
                          kProtractorRadius + 40, kProtractorRadius + 40));
  painter.setBrush(Qt::NoBrush);
  // Directions on the chart at room air, turned into pixels of this frame.
  const double perKelvin = 1.0 / frame.DryBulbPerPixel();
  const double perHumidity = 1.0 / frame.HumidityPerPixel();
  painter.setPen(QPen(kInk, 1.0));
  painter.setFont(ChartFont(10));
  QPainterPath arc;
  arc.moveTo(centre + QPointF(kProtractorRadius, 0));
  arc.arcTo(QRectF(centre.x() - kProtractorRadius, centre.y() - kProtractorRadius,
                   2 * kProtractorRadius, 2 * kProtractorRadius),
            0, 90);
  painter.drawPath(arc);
  for (int k = 0; k <= 10; ++k) {
    const double shr = k / 10.0;
    // SHR 0 is pure latent: straight up.
    QPointF dir(0, -1);
    if (shr > 0) {
      const double slope = RatioSlope(constants, shr, 20, 0.0075);
      dir = QPointF(perKelvin, -slope * perHumidity);
      dir /= std::hypot(dir.x(), dir.y());
    }
    const double inner = k % 2 == 0 ? 0.0 : kProtractorRadius * 0.75;
    painter.drawLine(centre + dir * inner, centre + dir * kProtractorRadius);
    if (k % 2 == 0) {
      painter.drawText(centre + dir * (kProtractorRadius + 4) + QPointF(-2, 4),
                       QString::number(shr, 'f', 1));
    }
  }
  painter.drawText(centre + QPointF(4, 14), QStringLiteral("SHR"));
}

}  // namespace

process::AirPoint AirPointOf(const MoistAirState& constants, const chart::MarkedState& m) {
  process::AirPoint p;
  p.state = constants;
  p.state.DB = m.db;
  p.state.RH = m.rh;
  p.state.X = m.x;
  p.state.H = m.h;
  p.state.WB = m.wb;
  p.state.V = m.v;
  p.outcome = SolveOutcome::kFound;
  return p;
}

double RatioSlope(const MoistAirState& c, double shr, double t, double x) {
  const double sensible = c.CpAir + c.CpVapour * x;
  const double latent = c.LatentHeat + c.CpVapour * t;
  return sensible * (1 - shr) / (latent * shr);
}

namespace {

// Walks the picture: draws it when `painter` is given, and gathers the
// points to name and the lines their names keep clear of; the room's ratio
// is written with the run's decimal `separator`.
void Walk(QPainter* painter, const chart::ChartFrame& frame, const MoistAirState& constants,
          const ProcessPicture& picture, const QString& separator, std::vector<PointName>& names,
          std::vector<QPolygonF>& lines) {
  if (picture.room && picture.room->ratio > 0) {
    const MoistAirState& r = picture.room->room.state;
    const QPointF at = Pixel(frame, r);
    if (painter != nullptr) {
      painter->setPen(QPen(kRoomLine, 1.4, Qt::DashDotLine));
      LineThrough(*painter, frame, r.DB, r.X, RatioSlope(constants, picture.room->ratio, r.DB, r.X));
      painter->setBrush(kRoomLine);
      painter->drawRect(QRectF(at.x() - 4, at.y() - 4, 8, 8));
      painter->setBrush(Qt::NoBrush);
    }
    names.push_back({at, platform::QTr("Room SHR %1").arg(platform::FormatFixed(picture.room->ratio, 2, separator)), kRoomLine});
  }
  if (!picture.chain) return;
  const process::ChainOutcome& chain = *picture.chain;
  QPointF from = Pixel(frame, chain.entering.state);
  if (painter != nullptr) {
    painter->setPen(QPen(kProcessInk, 1.2));
    painter->setBrush(kPaper);
    painter->drawRect(QRectF(from.x() - 4, from.y() - 4, 8, 8));
    painter->setBrush(Qt::NoBrush);
  }
  names.push_back({from, QStringLiteral("P0"), kProcessInk});
  for (std::size_t k = 0; k < chain.steps.size(); ++k) {
    const process::StepOutcome& step = chain.steps[k];
    const QPointF to = Pixel(frame, step.leaving.state);
    const QString name = QStringLiteral("P%1").arg(k + 1);
    if (step.kind == process::StepKind::kMix && step.other) {
      // The mixing line between the two streams; the mix lies on it.
      const QPointF other = Pixel(frame, step.other->state);
      if (painter != nullptr) {
        painter->setPen(QPen(kProcessInk, 1.0, Qt::DashLine));
        painter->drawLine(from, other);
        painter->setBrush(kPaper);
        painter->drawEllipse(other, kLeavingMark, kLeavingMark);
        painter->setBrush(Qt::NoBrush);
      }
      lines.push_back(QPolygonF{from, other});
      names.push_back({other, name + u'\'', kProcessInk});
    }
    if (step.apparatusDewPoint) {
      const QPointF adp = Pixel(frame, step.apparatusDewPoint->state);
      if (painter != nullptr) {
        painter->setPen(QPen(kCoilLine, 1.0, Qt::DashLine));
        painter->drawLine(to, adp);
        painter->drawLine(adp + QPointF(-4, -4), adp + QPointF(4, 4));
        painter->drawLine(adp + QPointF(-4, 4), adp + QPointF(4, -4));
      }
      lines.push_back(QPolygonF{to, adp});
      names.push_back({adp, QStringLiteral("ADP"), kCoilLine});
    }
    if (painter != nullptr) {
      painter->setPen(QPen(kProcessInk, 1.8));
      Arrow(*painter, from, to);
      painter->setBrush(kProcessInk);
      painter->drawEllipse(to, kLeavingMark, kLeavingMark);
      painter->setBrush(Qt::NoBrush);
    }
    lines.push_back(QPolygonF{from, to});
    names.push_back({to, name, kProcessInk});
    from = to;
  }
}

}  // namespace

std::vector<ProcessName> PlaceProcessNames(QPainter& painter, LabelPlacer& labels,
                                           const chart::ChartFrame& frame,
                                           const MoistAirState& constants,
                                           const ProcessPicture& picture,
                                           const QString& separator) {
  painter.save();
  painter.setFont(ChartFont(11, true));
  std::vector<PointName> names;
  std::vector<QPolygonF> lines;
  Walk(nullptr, frame, constants, picture, separator, names, lines);
  std::vector<ProcessName> placed = PlaceNames(labels, names, lines);
  painter.restore();
  return placed;
}

void PaintProcess(QPainter& painter, const chart::ChartFrame& frame,
                  const MoistAirState& constants, const ProcessPicture& picture,
                  const QString& separator, const std::vector<ProcessName>* placed) {
  painter.save();
  const chart::PixelRect& plot = frame.Plot();
  const QRectF plotRect(plot.left, plot.top, plot.width, plot.height);
  painter.setClipRect(plotRect);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setFont(ChartFont(11, true));
  std::vector<PointName> names;
  std::vector<QPolygonF> lines;
  Walk(&painter, frame, constants, picture, separator, names, lines);
  std::vector<ProcessName> own;
  if (placed == nullptr) {
    LabelPlacer labels(painter, plotRect);
    own = PlaceNames(labels, names, lines);
    placed = &own;
  }
  for (const ProcessName& n : *placed) {
    QColor ground = kPaper;
    ground.setAlpha(225);
    painter.fillRect(n.rect, ground);
    painter.setPen(n.colour);
    painter.drawText(n.rect, Qt::AlignCenter, n.text);
  }
  painter.setClipping(false);
  if (picture.protractor) PaintProtractor(painter, frame, constants);
  painter.restore();
}

}  // namespace vaporin::chartview
