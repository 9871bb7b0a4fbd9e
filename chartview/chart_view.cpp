#include "chartview/chart_view.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "chart/chart_density.h"
#include "chart/chart_frame.h"
#include "chart/chart_readout.h"
#include "chart/chart_trail.h"
#include "chartview/chart_legend.h"
#include "chartview/chart_overlay.h"
#include "chartview/chart_painter.h"
#include "chartview/chart_text.h"
#include "platform/error_display.h"
#include "platform/words.h"

namespace vaporin::chartview {
namespace {
// Range scale per notch of the wheel (120 units); forward zooms in.
constexpr double kZoomPerNotch = 0.85;
constexpr double kPanShare = 0.1;  // of the span, per arrow key

// Assistive technology sees the chart as a chart, not as an empty filler.
QAccessibleInterface* ChartAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(ChartView::staticMetaObject.className()) && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
  return nullptr;
}
}  // namespace

ChartView::ChartView(chart::ChartModel& model, platform::MessageBoxSeam& boxes, QWidget* parent)
    : QWidget(parent), model_(model), boxes_(boxes) {
  setObjectName(QStringLiteral("chart"));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(360, 260);
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(ChartAccessible);
    return true;
  }();
  (void)factoryInstalled;
  setAccessibleName(platform::QTr(kChartName));
  readoutTimer_.setSingleShot(true);
  readoutTimer_.setInterval(0);
  connect(&readoutTimer_, &QTimer::timeout, this, [this] {
    Guard([&] {
      const QString text = ReadoutAt(readoutAt_);
      // A trail state beyond the range is named in a tooltip too.
      setToolTip(text.startsWith(platform::QTr("Trail ")) ? text : QString());
      Readout(text);
    });
  });
  ModelChanged();
}

PaintOptions ChartView::Options() const {
  PaintOptions options;
  options.readoutBox = true;
  options.process = process ? process() : nullptr;
  return options;
}

chart::ChartFrame ChartView::Frame() const {
  return ChartFrameOf(QSizeF(size()), model_, Options());
}

std::optional<chart::ChartPoint> ChartView::PointAt(QPoint pos) const {
  const chart::ChartFrame frame = Frame();
  const chart::PixelPoint pixel{pos.x() + 0.5, pos.y() + 0.5};
  if (!frame.Plot().Contains(pixel)) return std::nullopt;
  return chart::AsEntered(frame.FromPixel(pixel));
}

QString ChartView::ReadoutAt(QPoint pos) const {
  const auto point = PointAt(pos);
  if (!point) return {};
  // Over the arrow of a trail state beyond the range: that state.
  const chart::ChartFrame frame = Frame();
  constexpr double kArrowReach = 10;  // px around the arrow's middle
  for (const chart::TrailMark& mark : chart::TrailMarks(model_.History(), frame, 6)) {
    if (!mark.outside) continue;
    const double mx = mark.at.px - 4.5 * mark.towardsX, my = mark.at.py - 4.5 * mark.towardsY;
    if (std::hypot(pos.x() + 0.5 - mx, pos.y() + 0.5 - my) > kArrowReach) continue;
    QStringList states;
    for (const chart::MarkedState& s : model_.History().Trail())
      if (std::find(mark.numbers.begin(), mark.numbers.end(), s.number) != mark.numbers.end())
        states << platform::QTr("Trail %1 (outside the range shown): ").arg(s.number) +
                      StateLine(model_.Constants(), s, model_.Unit(), separator_);
    return states.join(QStringLiteral("\n"));
  }
  const auto state = chart::ReadoutAt(model_.Constants(), *point);
  if (!state) return {};
  QString text = StateLine(model_.Constants(), *state, model_.Unit(), separator_);
  const std::vector<std::size_t>& rows = model_.VisibleRows();
  if (rows.size() > detail::kDensityAbove) {
    // The cell of the density map under the pointer, as painted.
    const chart::ChartFrame frame = Frame();
    const chart::DensityGrid grid = chart::DensityOf(frame, model_.Data().points, rows,
                                                     model_.Data().hoursPerRow, detail::kDensityCell);
    const chart::PixelRect& plot = frame.Plot();
    const int c = std::min(grid.columns - 1, static_cast<int>((pos.x() + 0.5 - plot.left) / grid.cellPixels));
    const int r = std::min(grid.rows - 1, static_cast<int>((pos.y() + 0.5 - plot.top) / grid.cellPixels));
    if (c >= 0 && r >= 0)
      text = platform::QTr("Cell: %1 hours, %2 rows  ")
                 .arg(detail::HoursText(grid.At(c, r), separator_))
                 .arg(grid.RowsAt(c, r)) +
             text;
  }
  if (state->Warning())
    text += QStringLiteral("  (") + WarningLines(model_.Constants(), *state, model_.Unit(), separator_).join(QStringLiteral(", ")) + u')';
  return text;
}

void ChartView::ModelChanged() {
  const auto& current = model_.History().Current();
  setAccessibleDescription(
      current ? platform::QTr("Current state: ") +
                    StateLines(model_.Constants(), *current, model_.Unit(), separator_)
                        .join(QStringLiteral(", ")) +
                    (current->Warning()
                         ? QStringLiteral(" — ") + WarningLines(model_.Constants(), *current, model_.Unit(), separator_).join(QStringLiteral(", "))
                         : QString())
              : platform::QTr("No state calculated yet"));
  if (onModelChanged) onModelChanged();
  update();
}

template <class Action>
void ChartView::Guard(Action&& action) {
  platform::Guarded(boxes_, this, std::forward<Action>(action));
}

void ChartView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  try {
    PaintChart(painter, QSizeF(size()), model_, separator_, Options());
  } catch (const std::exception& e) {
    // No box from inside a paint: the chart shows what went wrong instead.
    painter.fillRect(rect(), Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QString::fromUtf8(e.what()));
  }
}

void ChartView::Readout(const QString& text) {
  if (onReadout) onReadout(text);
}

void ChartView::ReadoutLater(QPoint pos) {
  readoutAt_ = pos;
  pointerInside_ = true;
  if (!readoutTimer_.isActive()) readoutTimer_.start();
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  Guard([&] {
    const QPoint pos = event->position().toPoint();
    if (dragFrom_) {
      // The chart follows the pointer: a drag to the right shows colder air.
      const chart::ChartFrame frame = Frame();
      const QPoint delta = pos - *dragFrom_;
      model_.SetRange(chart::Panned(model_.Range(), -delta.x() * frame.DryBulbPerPixel(),
                                    delta.y() * frame.HumidityPerPixel()));
      dragFrom_ = pos;
      update();
    }
    ReadoutLater(pos);
  });
}

void ChartView::StartDrawing() {
  drawing_ = true;
  model_.Draft().clear();
  setCursor(Qt::CrossCursor);
  setFocus(Qt::OtherFocusReason);
  update();
}

void ChartView::StopDrawing() {
  drawing_ = false;
  model_.Draft().clear();
  unsetCursor();
  update();
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  Guard([&] {
    if (drawing_) {
      if (event->button() != Qt::LeftButton) return;
      if (const auto point = PointAt(event->position().toPoint())) {
        model_.Draft().push_back(*point);
        update();
      }
      return;
    }
    if (event->button() == Qt::LeftButton && PointAt(event->position().toPoint())) {
      dragFrom_ = event->position().toPoint();
      setCursor(Qt::ClosedHandCursor);
    }
  });
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
  Guard([&] {
    if (event->button() != Qt::LeftButton) return;
    dragFrom_.reset();
    unsetCursor();
  });
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
  Guard([&] {
    if (event->button() != Qt::LeftButton) return;
    if (drawing_) {
      // The press before this one set the last corner.
      if (model_.Draft().size() < 3) return;
      std::vector<chart::ChartPoint> corners = model_.Draft();
      StopDrawing();
      if (onZoneDrawn) onZoneDrawn(std::move(corners));
      return;
    }
    dragFrom_.reset();
    if (const auto point = PointAt(event->position().toPoint()); point && onDoubleClick)
      onDoubleClick(*point);
  });
}

void ChartView::wheelEvent(QWheelEvent* event) {
  Guard([&] {
    const QPoint pos = event->position().toPoint();
    const chart::ChartFrame frame = Frame();
    const chart::PixelPoint pixel{pos.x() + 0.5, pos.y() + 0.5};
    const int notches = event->angleDelta().y();
    if (notches == 0 || !frame.Plot().Contains(pixel)) return;
    model_.SetRange(chart::Zoomed(model_.Range(), std::pow(kZoomPerNotch, notches / 120.0),
                                  frame.FromPixel(pixel)));
    update();
    ReadoutLater(pos);
  });
}

void ChartView::keyPressEvent(QKeyEvent* event) {
  Guard([&] {
    if (drawing_) {
      switch (event->key()) {
        case Qt::Key_Escape:
          StopDrawing();
          return;
        case Qt::Key_Backspace:
          if (!model_.Draft().empty()) model_.Draft().pop_back();
          update();
          return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
          if (model_.Draft().size() >= 3) {
            std::vector<chart::ChartPoint> corners = model_.Draft();
            StopDrawing();
            if (onZoneDrawn) onZoneDrawn(std::move(corners));
          }
          return;
        default:
          break;
      }
    }
    const chart::ChartRange& r = model_.Range();
    const chart::ChartPoint centre{(r.dbMin + r.dbMax) / 2, (r.xMin + r.xMax) / 2};
    // clang-format off
    switch (event->key()) {
      case Qt::Key_Plus:
      case Qt::Key_Equal: model_.SetRange(chart::Zoomed(r, kZoomPerNotch, centre)); break;
      case Qt::Key_Minus: model_.SetRange(chart::Zoomed(r, 1 / kZoomPerNotch, centre)); break;
      case Qt::Key_Left: model_.SetRange(chart::Panned(r, -kPanShare * r.DbSpan(), 0)); break;
      case Qt::Key_Right: model_.SetRange(chart::Panned(r, kPanShare * r.DbSpan(), 0)); break;
      case Qt::Key_Up: model_.SetRange(chart::Panned(r, 0, kPanShare * r.XSpan())); break;
      case Qt::Key_Down: model_.SetRange(chart::Panned(r, 0, -kPanShare * r.XSpan())); break;
      case Qt::Key_Home: model_.ResetRange(); break;
      default: QWidget::keyPressEvent(event); return;
    }
    // clang-format on
    ModelChanged();
    // The chart moved under a pointer that stayed: what it points at now.
    if (pointerInside_) ReadoutLater(readoutAt_);
  });
}

void ChartView::leaveEvent(QEvent* /*event*/) {
  pointerInside_ = false;
  readoutTimer_.stop();
  Readout(QString());
}

}  // namespace vaporin::chartview
