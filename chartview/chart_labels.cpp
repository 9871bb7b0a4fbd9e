#include "chartview/chart_labels.h"

#include <QFontMetricsF>
#include <QPainter>

#include "chartview/chart_style.h"

namespace vaporin::chartview {
namespace {
constexpr double kPad = 1.5;  // px of ground around a label's text
constexpr double kGap = 3;    // px between a label and its anchor
}  // namespace

bool LabelPlacer::Reserve(const QRectF& rect, bool clearOfLines) {
  if (!bounds_.contains(rect)) return false;
  for (const QRectF& other : taken_)
    if (other.intersects(rect)) return false;
  if (clearOfLines && CrossesALine(rect)) return false;
  taken_.push_back(rect);
  return true;
}

void LabelPlacer::AvoidLine(const QPolygonF& line) {
  for (qsizetype i = 1; i < line.size(); ++i) lines_.emplace_back(line[i - 1], line[i]);
}

bool LabelPlacer::CrossesALine(const QRectF& rect) const {
  const QLineF edges[] = {{rect.topLeft(), rect.topRight()},
                          {rect.topRight(), rect.bottomRight()},
                          {rect.bottomRight(), rect.bottomLeft()},
                          {rect.bottomLeft(), rect.topLeft()}};
  for (const QLineF& line : lines_) {
    if (rect.contains(line.p1()) || rect.contains(line.p2())) return true;
    const QRectF box = QRectF(line.p1(), line.p2()).normalized();
    if (!box.adjusted(-1, -1, 1, 1).intersects(rect)) continue;
    for (const QLineF& edge : edges)
      if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection) return true;
  }
  return false;
}

QRectF LabelPlacer::RectOf(const QString& text, QPointF at, LabelAnchor anchor) const {
  const QFontMetricsF metrics(painter_.font());
  const QSizeF size(metrics.horizontalAdvance(text) + 2 * kPad, metrics.height() + kPad);
  QRectF rect(QPointF(0, 0), size);
  switch (anchor) {
    case LabelAnchor::kCentre:
      rect.moveCenter(at);
      break;
    case LabelAnchor::kAboveLeft:
      rect.moveBottomRight(at + QPointF(-kGap, -kGap / 2));
      break;
    case LabelAnchor::kBelow:
      rect.moveCenter(at);
      rect.moveTop(at.y() + kGap);
      break;
    case LabelAnchor::kAbove:
      rect.moveCenter(at);
      rect.moveBottom(at.y() - kGap);
      break;
    case LabelAnchor::kRightOf:
      rect.moveCenter(at);
      rect.moveLeft(at.x() + kGap);
      break;
    case LabelAnchor::kTopLeftAt:
      rect.moveTopLeft(at);
      break;
  }
  return rect;
}

std::optional<QRectF> LabelPlacer::Claim(const QString& text, QPointF at, LabelAnchor anchor) {
  const QRectF rect = RectOf(text, at, anchor);
  if (!Reserve(rect, true)) return std::nullopt;
  if (placed_ != nullptr) placed_->push_back({text, rect});
  return rect;
}

bool LabelPlacer::Draw(const QString& text, QPointF at, LabelAnchor anchor, const QColor& colour,
                       bool onALine) {
  const QRectF rect = RectOf(text, at, anchor);
  if (!Reserve(rect, !onALine)) return false;
  if (placed_ != nullptr) placed_->push_back({text, rect});
  QColor ground = kPaper;
  ground.setAlpha(225);
  painter_.fillRect(rect, ground);
  painter_.setPen(colour);
  painter_.drawText(rect, Qt::AlignCenter, text);
  return true;
}

}  // namespace vaporin::chartview
