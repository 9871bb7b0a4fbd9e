// Places the chart's small texts so that none covers another: each takes a
// rectangle that must lie inside the plot and clear of every one taken
// before it; one that does not fit is left out.
#pragma once

#include <vector>

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace vaporin::chartview {

// Where a label stands against its anchor point.
enum class LabelAnchor { kCentre, kAboveLeft, kBelow, kAbove, kRightOf };

class LabelPlacer {
 public:
  LabelPlacer(QPainter& painter, const QRectF& bounds) : painter_(painter), bounds_(bounds) {}

  // Takes `rect` when it is inside the bounds and clear; false otherwise.
  bool Reserve(const QRectF& rect);
  // The rectangle of `text` in the painter's font at `anchor` on `at`.
  QRectF RectOf(const QString& text, QPointF at, LabelAnchor anchor) const;
  // Writes `text` on a paper-coloured ground when its place is free.
  bool Draw(const QString& text, QPointF at, LabelAnchor anchor, const QColor& colour);

 private:
  QPainter& painter_;
  QRectF bounds_;
  std::vector<QRectF> taken_;
};

}  // namespace vaporin::chartview
