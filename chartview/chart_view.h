// The chart on screen: paints the model, reads out the state under the
// pointer, pans on dragging, zooms on the wheel and hands a double-clicked
// point on to the calculator; from the keyboard, arrows pan, + and - zoom and
// Home resets the range. Every event runs under the error display.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "chart/chart_frame.h"
#include "chart/chart_model.h"
#include "chartview/chart_painter.h"
#include "platform/message_box.h"

class QPainter;

namespace vaporin::chartview {

class ChartView : public QWidget {
  Q_OBJECT

 public:
  ChartView(chart::ChartModel& model, platform::MessageBoxSeam& boxes, QWidget* parent = nullptr);

  void SetDecimalSeparator(const QString& separator) { separator_ = separator; }
  const QString& DecimalSeparator() const { return separator_; }

  // What the window paints besides the model (its process, its box of
  // values), and where the plot lies on it.
  PaintOptions Options() const;
  chart::ChartFrame Frame() const;

  // The chart point under pixel `pos`, as the fields would hold it; none
  // outside the plot.
  std::optional<chart::ChartPoint> PointAt(QPoint pos) const;
  // The readout text for pixel `pos`; empty outside the plot. Over a cell
  // of the density map it names the cell's hours and rows first.
  QString ReadoutAt(QPoint pos) const;
  // Called after the model changed: repaints and renews the description.
  void ModelChanged();

  // Drawing a zone: each click sets a corner, a double-click or Enter closes
  // it (three corners at least), Backspace takes the last corner back and
  // Escape gives up.
  void StartDrawing();
  void StopDrawing();
  bool Drawing() const { return drawing_; }

  // Set by the window.
  std::function<void(const QString& text)> onReadout;
  std::function<void(chart::ChartPoint p)> onDoubleClick;
  std::function<void(std::vector<chart::ChartPoint> corners)> onZoneDrawn;
  // The process drawn with the chart (none when null), and told of every
  // model change: the process panel's chain.
  std::function<const ProcessPicture*()> process;
  std::function<void()> onModelChanged;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Readout(const QString& text);
  // Reads out the state under the last pointer position, once per turn of
  // the event loop however many moves came in: near 100 degC in dry air one
  // readout takes the wet-bulb solver tens of milliseconds.
  void ReadoutLater(QPoint pos);
  template <class Action>
  void Guard(Action&& action);

  chart::ChartModel& model_;
  platform::MessageBoxSeam& boxes_;
  QString separator_ = QStringLiteral(".");
  std::optional<QPoint> dragFrom_;
  QPoint readoutAt_;
  bool pointerInside_ = false;  // a move came since the pointer last left
  bool drawing_ = false;
  QTimer readoutTimer_;
};

}  // namespace vaporin::chartview
