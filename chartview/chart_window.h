// The chart's own top-level window: a toolbar (clear the trail, reset the
// range, save, copy), the chart, and the readout of the state under the
// pointer. It knows the calculator only as a ChartHost.
#pragma once

#include <QString>
#include <QWidget>

#include "chart/chart_model.h"
#include "chartview/chart_host.h"
#include "chartview/chart_seams.h"
#include "platform/message_box.h"

class QLabel;
class QToolBar;

namespace vaporin::chartview {

class ChartView;

struct ChartSeams {
  platform::MessageBoxSeam& boxes;
  SavePathSeam& savePath;
  ImageClipboardSeam& clipboard;
};

class ChartWindow : public QWidget {
  Q_OBJECT

 public:
  ChartWindow(ChartSeams seams, ChartHost& host, QWidget* parent = nullptr);
  ~ChartWindow() override;

  // A state the calculator has just shown: marked, the range widened for it.
  void AddState(const chart::MarkedState& state);
  void SetUnit(chart::EnthalpyUnit unit);
  // The total pressure [mmHg] to draw at.
  void SetPressure(double mmHg);
  void SetDecimalSeparator(const QString& separator);

  // The toolbar's commands.
  void ClearTrail();
  void ResetRange();
  void Save();
  void Copy();

  chart::ChartModel& Model() { return model_; }
  ChartView* View() const { return view_; }
  QLabel* ReadoutLabel() const { return readout_; }
  QToolBar* ToolBar() const { return toolBar_; }

  // Size of the exported image: the chart as it is on screen.
  QSize ExportSize() const;

 private:
  void AddCommand(const QString& text, const QString& name, const QKeySequence& keys,
                  void (ChartWindow::*command)());
  template <class Action>
  void Guard(Action&& action);

  ChartSeams seams_;
  ChartHost& host_;
  chart::ChartModel model_;
  QToolBar* toolBar_ = nullptr;
  ChartView* view_ = nullptr;
  QLabel* readout_ = nullptr;
};

}  // namespace vaporin::chartview
