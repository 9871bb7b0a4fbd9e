// Joins the chart window to the calculator from outside its window class:
// F2 and a context menu on the calculator's background open and close the
// chart; every calculated state and the unit system reach it; a point
// double-clicked on the chart is typed into the fields and calculated. It
// also carries the chart's settings: it wraps the application's shell,
// restoring and saving the chart's own values after the calculator's six.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QMenu>
#include <QObject>
#include <QPointer>

#include "app/chart_settings.h"
#include "chart/chart_history.h"
#include "chartview/chart_host.h"
#include "chartview/chart_process_panel.h"
#include "chartview/chart_window.h"
#include "platform/settings_store.h"
#include "ui/form_shell.h"

namespace vaporin::app {

inline const char kChartMenuText[] = "Psychrometric chart (F2)";  // in the catalogue

class ChartWiring final : public QObject, public ui::FormShell, public chartview::ChartHost {
  Q_OBJECT

 public:
  using StoreFactory = std::function<std::unique_ptr<platform::SettingsStore>()>;

  ChartWiring(ui::FormShell& inner, StoreFactory stores, chartview::ChartSeams seams);
  ~ChartWiring() override;

  // FormShell: the inner shell's work, with the chart's settings after it
  // (saved only by a session that opened the chart). The restore also joins
  // the chart to `form`.
  void RestoreSettings(ui::TForm1& form) override;
  bool SaveSettings(ui::TForm1& form) override;
  void EndProcess(int status) override;

  // ChartHost: clears the fields, types DB and X with their decimals,
  // calculates when CAL can be pressed and brings the calculator forward.
  void EnterDryBulbAndHumidity(double db, double x) override;

  // Marks a solved state on the chart (kept until the chart first opens).
  // `outcome`: how the solve ended (a scan that met no trial is marked).
  void ShowState(const SolvedState& solved);

  // Opens the chart when it was open at the last exit; run after the
  // calculator is shown.
  void ReopenIfWasOpen();
  void ToggleChart();
  void OpenChart();
  void CloseChart();
  bool ChartOpen() const;
  // Gives the chart a process panel (built with the chart) on these seams.
  void SetProcessSeams(chartview::ProcessSeams seams) { processSeams_.emplace(seams); }
  // The chart window once it was opened; null before.
  chartview::ChartWindow* Chart() const { return chart_.get(); }
  // The background menu of the calculator, built when it is asked for.
  QMenu* ContextMenu() const { return menu_; }

 private:
  void Attach(ui::TForm1& form);
  void OnStateCalculated(const SolvedState& solved);
  // The calculator's shown state solved again at a new pressure (it takes
  // the current mark's place), or cleared because it could not be.
  void OnStateSolvedAgain(const SolvedState& solved);
  void OnShownStateCleared();
  // The unit system or the total pressure of the calculator, passed to the
  // chart.
  void OnUnitChanged();
  void ShowContextMenu(const QPoint& pos);
  void PlaceBesideCalculator();

  ui::FormShell& inner_;
  StoreFactory stores_;
  chartview::ChartSeams seams_;
  std::optional<chartview::ProcessSeams> processSeams_;
  ui::TForm1* form_ = nullptr;
  ChartSettings restored_;
  std::unique_ptr<chartview::ChartWindow> chart_;
  // States calculated while the chart was never opened, oldest first.
  std::vector<chart::MarkedState> pending_;
  QPointer<QMenu> menu_;
};

}  // namespace vaporin::app
