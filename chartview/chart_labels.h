// Places the chart's small texts so that none covers another: each takes a
// rectangle that must lie inside the plot and clear of every one taken
// before it (and, unless it belongs on a line, of the lines it is told to
// avoid); one that does not fit is left out.
#pragma once

#include <optional>
#include <vector>

#include <QColor>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class QPainter;

namespace vaporin::chartview {

// Where a label stands against its anchor point.
enum class LabelAnchor { kCentre, kAboveLeft, kBelow, kAbove, kRightOf, kTopLeftAt };

// A label as written, for callers that check the layout.
struct PlacedLabel {
  QString text;
  QRectF rect;
};

class LabelPlacer {
 public:
  LabelPlacer(QPainter& painter, const QRectF& bounds, std::vector<PlacedLabel>* placed = nullptr)
      : painter_(painter), bounds_(bounds), placed_(placed) {}

  // Takes `rect` when it is inside the bounds and clear; false otherwise.
  bool Reserve(const QRectF& rect, bool clearOfLines = false);
  // Takes `rect` whether or not it is free: a place no label may use.
  void KeepClear(const QRectF& rect) { taken_.push_back(rect); }
  // A line no label may cross, other than one drawn on a line.
  void AvoidLine(const QPolygonF& line);
  // The rectangle of `text` in the painter's font at `anchor` on `at`.
  QRectF RectOf(const QString& text, QPointF at, LabelAnchor anchor) const;
  // Takes the place of `text` at `anchor` on `at` when it is free and clear
  // of the lines avoided, for a label written later; its rectangle, or
  // none.
  std::optional<QRectF> Claim(const QString& text, QPointF at, LabelAnchor anchor);
  // Writes `text` on a paper-coloured ground when its place is free; a
  // label `onALine` (centred on its own curve) may cross the lines avoided.
  bool Draw(const QString& text, QPointF at, LabelAnchor anchor, const QColor& colour,
            bool onALine = false);

 private:
  bool CrossesALine(const QRectF& rect) const;

  QPainter& painter_;
  QRectF bounds_;
  std::vector<PlacedLabel>* placed_;
  std::vector<QRectF> taken_;
  std::vector<QLineF> lines_;
};

}  // namespace vaporin::chartview
