// The process panel on the chart window: beside the chart, shown by a toggle
// on the toolbar, its chain drawn over the chart while it is shown.
#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

#include "chartview/chart_process_panel.h"
#include "chartview/chart_view.h"
#include "chartview/chart_window.h"
#include "platform/words.h"

namespace vaporin::chartview {

ProcessPanel* AttachProcessPanel(ChartWindow& window, ProcessSeams seams) {
  ChartView* view = window.View();
  auto* panel = new ProcessPanel(window.Model(), seams, &window);
  panel->setMinimumWidth(380);
  panel->hide();
  // Beside the chart, in the row that holds it.
  window.ChartRow()->insertWidget(window.ChartRow()->indexOf(view) + 1, panel);

  auto* toggle = new QAction(platform::QTr("Process"), &window);
  toggle->setObjectName(QStringLiteral("process"));
  toggle->setCheckable(true);
  window.ToolBar()->addAction(toggle);
  if (QWidget* button = window.ToolBar()->widgetForAction(toggle)) {
    button->setObjectName(QStringLiteral("processButton"));
    button->setAccessibleName(platform::QTr("Process"));
  }
  QObject::connect(toggle, &QAction::toggled, panel, [panel, view](bool on) {
    panel->setVisible(on);
    if (on) panel->ModelChanged();
    view->update();
  });
  panel->onPictureChanged = [view] { view->update(); };
  view->onModelChanged = [panel, view] {
    panel->SetDecimalSeparator(view->DecimalSeparator());
    if (panel->isVisible()) panel->ModelChanged();
  };
  view->process = [panel]() -> const ProcessPicture* {
    return panel->isVisible() ? &panel->Picture() : nullptr;
  };
  return panel;
}

}  // namespace vaporin::chartview
