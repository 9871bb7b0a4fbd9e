// The chart's own top-level window: a toolbar (clear the trail, reset the
// range, save, copy, print, load data, zones), the chart with the data and
// zone statistics beside it, and the readout of the state under the
// pointer. It knows the calculator only as a ChartHost.
#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "chart/chart_model.h"
#include "chartview/chart_host.h"
#include "chartview/chart_seams.h"
#include "platform/desktop_seams.h"
#include "platform/message_box.h"

class QBoxLayout;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QToolBar;

namespace vaporin::chartview {

class ChartStatsPanel;
class ChartView;
class DataLoader;
class ZoneLoader;

struct ChartSeams {
  platform::MessageBoxSeam& boxes;
  SavePathSeam& savePath;
  ImageClipboardSeam& clipboard;
  // The dialogs the window's later commands use; the real ones when none
  // is given.
  ExportOptionsSeam* exportOptions = nullptr;
  PrintSeam* print = nullptr;
  OpenPathSeam* openPath = nullptr;
  platform::ClipboardSeam* text = nullptr;
  PmvZoneSeam* pmvZone = nullptr;
};

class ChartWindow : public QWidget {
  Q_OBJECT

 public:
  ChartWindow(ChartSeams seams, ChartHost& host, QWidget* parent = nullptr);
  ~ChartWindow() override;

  // A state the calculator has just shown: marked, the range widened for it.
  void AddState(const chart::MarkedState& state);
  // The calculator solved its shown state again (at a new pressure), or
  // could not: the current mark follows, keeping its number, or goes.
  void ReplaceCurrentState(const chart::MarkedState& state);
  void DropCurrentState();
  void SetUnit(chart::EnthalpyUnit unit);
  // The total pressure [mmHg] to draw at.
  void SetPressure(double mmHg);
  void SetDecimalSeparator(const QString& separator);

  // The toolbar's commands.
  void ClearTrail();
  void ResetRange();
  void Save();
  void Copy();
  void Print();
  void LoadData();        // asks for a table, then LoadDataFile
  void LoadZones();       // asks for a zone file, then LoadZoneFile
  void DrawZone();        // the next clicks on the chart set a zone's corners
  void AddPmvZone();      // a PMV comfort zone, its parameters asked for
  void ClearZones();
  void CopyStatistics();  // the statistics as tab-separated text
  void LoadModes();       // asks for a modes file, then LoadModesFile

  // Loads a table (progress beside the chart) or a zone file in the
  // background. Failures are shown in a box.
  void LoadDataFile(const QString& path);
  void LoadZoneFile(const QString& path);
  // A modes file: the rows on show coloured by the mode of each hour and its
  // summary beside the statistics, until the next modes file. A file that
  // cannot be used throws (shown in a box by the command).
  void LoadModesFile(const QString& path);
  // Stops a table still loading and waits for both loaders' workers: the
  // process ends without destroying the chart.
  void ShutdownLoaders() noexcept;
  // Shows or hides the built-in zone named `name`.
  void ShowBuiltinZone(const QString& name, bool on);

  ChartStatsPanel* Panel() const { return panel_; }
  // The row of the chart and the panels beside it.
  QBoxLayout* ChartRow() const { return chartRow_; }
  DataLoader* Loader() const { return loader_; }
  ZoneLoader* ZoneFileLoader() const { return zoneLoader_; }
  QMenu* ZoneMenu() const { return zoneMenu_; }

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
  void DataOrZonesChanged();
  void UpdateMinimumSize();
  void ZoneDrawn(std::vector<chart::ChartPoint> corners);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  // Commands added to the toolbar later widen it: the minimum follows.
  void showEvent(QShowEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:

  ChartSeams seams_;
  ChartHost& host_;
  chart::ChartModel model_;
  QToolBar* toolBar_ = nullptr;
  ChartView* view_ = nullptr;
  QLabel* readout_ = nullptr;
  ChartStatsPanel* panel_ = nullptr;
  QBoxLayout* chartRow_ = nullptr;
  DataLoader* loader_ = nullptr;
  ZoneLoader* zoneLoader_ = nullptr;
  QMenu* zoneMenu_ = nullptr;
  int drawnZones_ = 0;
  chart::PmvZoneParameters lastPmvZone_;  // the parameters asked for last
  QString loadingName_;
  std::string modesText_;  // the modes file on show, empty for none
  text::UnitSystem modesUnits_ = text::UnitSystem::kConventional;  // of its plain numbers
};

}  // namespace vaporin::chartview
