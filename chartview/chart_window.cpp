#include "chartview/chart_window.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QToolButton>
#include <QKeySequence>
#include <QFontMetrics>
#include <QLabel>
#include <QPrinter>
#include <QSizePolicy>
#include <QToolBar>
#include <QVBoxLayout>

#include "chart/chart_zone_file.h"
#include "chartview/chart_data_loader.h"
#include "chartview/chart_export.h"
#include "chartview/chart_modes.h"
#include "chartview/chart_stats_panel.h"
#include "chartview/chart_style.h"
#include "chartview/chart_text.h"
#include "chartview/chart_view.h"
#include "chartview/chart_zone_loader.h"
#include "modes/mode_file.h"
#include "modes/mode_summary.h"
#include "process/settings_file.h"
#include "platform/error_display.h"
#include "platform/number_text.h"
#include "platform/words.h"

namespace vaporin::chartview {
namespace {
// The smallest chart, in pixels, whose scales and legend are still whole.
constexpr int kMinimumChartWidth = 580;
constexpr int kMinimumChartHeight = 360;
constexpr int kPanelWidth = 380;  // px, the statistics beside the chart

}  // namespace

ChartWindow::ChartWindow(ChartSeams seams, ChartHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), seams_(seams), host_(host) {
  static QtExportOptions realExportOptions;
  static QtPrint realPrint;
  static QtOpenPath realOpenPath;
  static platform::QtClipboard realText;
  static QtPmvZone realPmvZone;
  if (seams_.exportOptions == nullptr) seams_.exportOptions = &realExportOptions;
  if (seams_.print == nullptr) seams_.print = &realPrint;
  if (seams_.openPath == nullptr) seams_.openPath = &realOpenPath;
  if (seams_.text == nullptr) seams_.text = &realText;
  if (seams_.pmvZone == nullptr) seams_.pmvZone = &realPmvZone;
  setObjectName(QStringLiteral("ChartWindow"));
  setWindowTitle(platform::QTr(kChartTitle));
  setAttribute(Qt::WA_QuitOnClose, false);  // closing it is no end of the program
  resize(960, 660);

  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("chartToolBar"));
  toolBar_->setAccessibleName(platform::QTr("Chart commands"));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  toolBar_->setFont(ChartFont(12));
  AddCommand(platform::QTr("Clear trail"), QStringLiteral("clearTrail"), {},
             &ChartWindow::ClearTrail);
  AddCommand(platform::QTr("Reset range"), QStringLiteral("resetRange"), {},
             &ChartWindow::ResetRange);
  AddCommand(platform::QTr("Save…"), QStringLiteral("save"), QKeySequence::Save,
             &ChartWindow::Save);
  AddCommand(platform::QTr("Copy"), QStringLiteral("copy"), QKeySequence::Copy,
             &ChartWindow::Copy);
  AddCommand(platform::QTr("Print…"), QStringLiteral("print"), QKeySequence::Print,
             &ChartWindow::Print);
  toolBar_->addSeparator();
  AddCommand(platform::QTr("Data…"), QStringLiteral("loadData"), QKeySequence::Open,
             &ChartWindow::LoadData);
  AddCommand(platform::QTr("Modes…"), QStringLiteral("loadModes"), {},
             &ChartWindow::LoadModes);
  // The zones: each built-in one to show or hide, a file, or one drawn.
  zoneMenu_ = new QMenu(this);
  zoneMenu_->setObjectName(QStringLiteral("zoneMenu"));
  for (const chart::Zone& zone : chart::BuiltinZones().zones) {
    QAction* action = zoneMenu_->addAction(QString::fromStdString(zone.Name()));
    action->setCheckable(true);
    action->setToolTip(QString::fromStdString(zone.Note()));
    connect(action, &QAction::toggled, this, [this, action](bool on) {
      Guard([&] { ShowBuiltinZone(action->text(), on); });
    });
  }
  zoneMenu_->addSeparator();
  const auto menuCommand = [this](const QString& text, const QString& name, void (ChartWindow::*command)()) {
    QAction* action = zoneMenu_->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, command] { Guard([&] { (this->*command)(); }); });
  };
  menuCommand(platform::QTr("Load from a file…"), QStringLiteral("loadZones"), &ChartWindow::LoadZones);
  menuCommand(platform::QTr("Draw by clicking"), QStringLiteral("drawZone"), &ChartWindow::DrawZone);
  menuCommand(platform::QTr("PMV comfort zone…"), QStringLiteral("pmvZone"), &ChartWindow::AddPmvZone);
  menuCommand(platform::QTr("Remove all zones"), QStringLiteral("clearZones"), &ChartWindow::ClearZones);
  auto* zones = new QToolButton(toolBar_);
  zones->setObjectName(QStringLiteral("zonesButton"));
  zones->setText(platform::QTr("Zone"));
  zones->setAccessibleName(platform::QTr("Zone"));
  zones->setMenu(zoneMenu_);
  zones->setPopupMode(QToolButton::InstantPopup);
  zones->setFont(ChartFont(12));
  toolBar_->addWidget(zones);

  view_ = new ChartView(model_, seams_.boxes, this);
  readout_ = new QLabel(this);
  readout_->setObjectName(QStringLiteral("readout"));
  readout_->setAccessibleName(platform::QTr("State at the pointer"));
  readout_->setTextFormat(Qt::PlainText);
  readout_->setFont(ChartFont(12));
  // A long readout (a state that is not real air names every reason) wraps
  // inside the window; it never widens it. Room for two lines is kept
  // always, so that the chart above does not jump when the text wraps.
  readout_->setWordWrap(true);
  readout_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  readout_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  readout_->setFixedHeight(2 * QFontMetrics(readout_->font()).lineSpacing() + 4);
  // Shown while the pointer is over no state.
  const QString hint =
      platform::QTr("States under the pointer / double-click to calculate at its DB and X");
  readout_->setText(hint);
  view_->onReadout = [this, hint](const QString& text) {
    readout_->setText(text.isEmpty() ? hint : text);
  };
  view_->onDoubleClick = [this](chart::ChartPoint p) { host_.EnterDryBulbAndHumidity(p.db, p.x); };
  view_->onZoneDrawn = [this](std::vector<chart::ChartPoint> corners) {
    Guard([&] { ZoneDrawn(std::move(corners)); });
  };

  panel_ = new ChartStatsPanel(this);
  panel_->setMinimumWidth(kPanelWidth);
  panel_->setMaximumWidth(2 * kPanelWidth);
  panel_->hide();
  panel_->onFilterChanged = [this] {
    Guard([&] {
      model_.SetFilter(panel_->Filter());
      DataOrZonesChanged();
    });
  };
  panel_->onCopy = [this] { Guard([&] { CopyStatistics(); }); };
  panel_->onRemoveData = [this] {
    Guard([&] {
      model_.ClearData();
      DataOrZonesChanged();
    });
  };
  loader_ = new DataLoader(this);
  panel_->onCancelLoad = [this] { loader_->Cancel(); };
  loader_->onProgress = [this](double share) { panel_->Loading(loadingName_, share); };
  loader_->onLoaded = [this](chart::DataSet data) {
    Guard([&] {
      panel_->Idle();
      model_.SetData(std::move(data));
      DataOrZonesChanged();
    });
  };
  loader_->onFailed = [this](const QString& message) {
    Guard([&] {
      panel_->Idle();
      DataOrZonesChanged();
      if (!message.isEmpty()) throw std::runtime_error(message.toStdString());
    });
  };
  zoneLoader_ = new ZoneLoader(this);
  zoneLoader_->onLoaded = [this](chart::ZoneSet set) {
    Guard([&] {
      for (chart::Zone& zone : set.zones) {
        model_.RemoveZone(zone.Name());  // the file's zone replaces one of its name
        model_.AddZone(std::move(zone));  // at the chart's pressure, as it is now
      }
      DataOrZonesChanged();
    });
  };
  zoneLoader_->onFailed = [this](const QString& message) {
    Guard([&] { throw std::runtime_error(message.toStdString()); });
  };
  setAcceptDrops(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 4);
  layout->setSpacing(2);
  layout->addWidget(toolBar_);
  auto* middle = new QHBoxLayout;
  chartRow_ = middle;
  middle->setSpacing(4);
  middle->addWidget(view_, 1);
  middle->addWidget(panel_);
  layout->addLayout(middle, 1);
  layout->addWidget(readout_);
  readout_->setContentsMargins(8, 0, 8, 0);
  UpdateMinimumSize();
}

void ChartWindow::UpdateMinimumSize() {
  // Never narrower than the toolbar, so that no command is cut off, nor
  // than a chart whose scales and legend still fit with the panels beside
  // it: the layout adds them up as panels come and go.
  toolBar_->setMinimumWidth(toolBar_->sizeHint().width());
  view_->setMinimumSize(kMinimumChartWidth, kMinimumChartHeight);
}

void ChartWindow::showEvent(QShowEvent* event) {
  UpdateMinimumSize();
  QWidget::showEvent(event);
}

ChartWindow::~ChartWindow() = default;

void ChartWindow::AddCommand(const QString& text, const QString& name, const QKeySequence& keys,
                             void (ChartWindow::*command)()) {
  auto* action = new QAction(text, this);
  action->setObjectName(name);
  if (!keys.isEmpty()) {
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // The button stays short; the hint says the keys.
    action->setToolTip(text + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) +
                       u')');
  }
  connect(action, &QAction::triggered, this,
          [this, command] { Guard([&] { (this->*command)(); }); });
  toolBar_->addAction(action);
  addAction(action);
  if (QWidget* button = toolBar_->widgetForAction(action)) {
    button->setObjectName(name + QStringLiteral("Button"));
    // The name without its shortcut hint, which the reader announces apart.
    QString spoken = text;
    spoken = spoken.section(QStringLiteral(" ("), 0, 0).remove(QStringLiteral("…"));
    button->setAccessibleName(spoken);
  }
}

template <class Action>
void ChartWindow::Guard(Action&& action) {
  platform::Guarded(seams_.boxes, this, std::forward<Action>(action));
}

void ChartWindow::AddState(const chart::MarkedState& state) {
  model_.AddState(state);
  view_->ModelChanged();
}

void ChartWindow::ReplaceCurrentState(const chart::MarkedState& state) {
  model_.ReplaceCurrentState(state);
  view_->ModelChanged();
}

void ChartWindow::DropCurrentState() {
  model_.DropCurrentState();
  view_->ModelChanged();
}

void ChartWindow::SetUnit(chart::EnthalpyUnit unit) {
  model_.SetUnit(unit);
  view_->ModelChanged();
}

void ChartWindow::SetPressure(double mmHg) {
  if (mmHg == model_.Pressure()) return;
  model_.SetPressure(mmHg);
  view_->ModelChanged();
}

void ChartWindow::SetDecimalSeparator(const QString& separator) {
  view_->SetDecimalSeparator(separator);
  view_->ModelChanged();
}

void ChartWindow::ClearTrail() {
  model_.ClearTrail();
  view_->ModelChanged();
}

void ChartWindow::ResetRange() {
  model_.ResetRange();
  view_->ModelChanged();
}

QSize ChartWindow::ExportSize() const {
  // A chart never shown yet has no size of its own.
  return view_->isVisible() ? view_->size() : QSize(1200, 800);
}

void ChartWindow::Save() {
  const QString path = seams_.savePath.AskSavePath(this, platform::QTr("psychrometric chart.png"));
  if (path.isEmpty()) return;
  const auto options =
      seams_.exportOptions->AskExportOptions(this, path, ExportOptions{ExportSize(), kScreenDpi});
  if (!options) return;
  ExportOptions file = *options;
  file.paint.process = view_->Options().process;
  SaveChart(model_, file, view_->DecimalSeparator(), path);
}

void ChartWindow::LoadData() {
  const QString path = seams_.openPath->AskOpenPath(
      this, platform::QTr("Data for the chart"),
      platform::QTr("CSV, weather data (*.csv *.txt *.tsv *.epw);;All files (*)"));
  if (!path.isEmpty()) LoadDataFile(path);
}

void ChartWindow::LoadDataFile(const QString& path) {
  loadingName_ = QFileInfo(path).fileName();
  panel_->show();
  panel_->Loading(loadingName_, 0);
  loader_->Start(path, model_.Constants(), chart::UnitSystemOf(model_.Unit()));
}

void ChartWindow::LoadZones() {
  const QString path = seams_.openPath->AskOpenPath(
      this, platform::QTr("Zone file"), platform::QTr("JSON (*.json);;All files (*)"));
  if (!path.isEmpty()) LoadZoneFile(path);
}

void ChartWindow::LoadZoneFile(const QString& path) { zoneLoader_->Start(path, model_.Constants()); }

void ChartWindow::LoadModes() {
  const QString path = seams_.openPath->AskOpenPath(
      this, platform::QTr("Operating mode file"), platform::QTr("JSON (*.json);;All files (*)"));
  if (!path.isEmpty()) LoadModesFile(path);
}

void ChartWindow::LoadModesFile(const QString& path) {
  QFile file(path);
  const QString name = QFileInfo(path).fileName();
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    throw std::runtime_error(name.toStdString() + ": cannot be read");
  if (file.size() > static_cast<qint64>(process::kLargestSettingsFile))
    throw std::runtime_error(text::Fill(text::Tr("{1}: larger than 1 MB, not a modes file"), {name.toStdString()}));
  const QByteArray bytes = file.readAll();
  std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  // A file that names no unit system is in the face's at its loading, and
  // stays so when the face changes.
  const text::UnitSystem units = chart::UnitSystemOf(model_.Unit());
  try {
    // Refused here, before it replaces the file on show.
    for (const modes::ModesCase& c : modes::ReadModesFile(text, model_.Constants(), units))
      modes::EnvelopeTest(model_.Constants(), c.envelope, units);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(name.toStdString() + ": " + e.what());
  }
  modesText_ = std::move(text);
  modesUnits_ = units;
  DataOrZonesChanged();
}

void ChartWindow::ShutdownLoaders() noexcept {
  loader_->Shutdown();
  zoneLoader_->Shutdown();
}

void ChartWindow::ShowBuiltinZone(const QString& name, bool on) {
  const std::string wanted = name.toStdString();
  model_.RemoveZone(wanted);
  if (on)
    for (const chart::Zone& zone : chart::BuiltinZones().zones)
      if (zone.Name() == wanted) model_.AddZone(zone);
  for (QAction* action : zoneMenu_->actions())
    if (action->isCheckable() && action->text() == name && action->isChecked() != on) {
      const QSignalBlocker block(action);
      action->setChecked(on);
    }
  DataOrZonesChanged();
}

void ChartWindow::DrawZone() { view_->StartDrawing(); }

void ChartWindow::ZoneDrawn(std::vector<chart::ChartPoint> corners) {
  std::vector<std::array<double, 2>> vertices;
  for (chart::ChartPoint p : corners) vertices.push_back({p.db, p.x});
  const std::string name = platform::QTr("Drawn zone %1").arg(++drawnZones_).toStdString();
  model_.AddZone(chart::Zone::Polygon(name, chart::ZoneQuantity::kDryBulb,
                                      chart::ZoneQuantity::kHumidity, std::move(vertices),
                                      model_.Constants()));
  DataOrZonesChanged();
}

void ChartWindow::AddPmvZone() {
  const std::optional<chart::PmvZoneParameters> chosen =
      seams_.pmvZone->AskPmvZone(this, lastPmvZone_);
  if (!chosen) return;
  lastPmvZone_ = *chosen;
  const auto number = [&](double v, int decimals) {
    return platform::FormatFixed(v, decimals, view_->DecimalSeparator());
  };
  QString name = QStringLiteral("PMV ±%1 (%2 met, %3 clo, %4 m/s")
                     .arg(number(chosen->limit, 1), number(chosen->met, 1), number(chosen->clo, 1),
                          number(chosen->speed, 2));
  if (chosen->radiant) name += QStringLiteral(", tr %1 ℃").arg(number(*chosen->radiant, 1));
  name += QStringLiteral(")");
  model_.RemoveZone(name.toStdString());
  model_.AddZone(chart::Zone::Pmv(name.toStdString(), *chosen, model_.Constants()));
  DataOrZonesChanged();
}

void ChartWindow::ClearZones() {
  model_.ClearZones();
  for (QAction* action : zoneMenu_->actions())
    if (action->isCheckable()) {
      const QSignalBlocker block(action);
      action->setChecked(false);
    }
  DataOrZonesChanged();
}

void ChartWindow::CopyStatistics() {
  const char separator = view_->DecimalSeparator() == QStringLiteral(",") ? ',' : '.';
  // What the figures are of, first: the file, the rows used, the filters
  // and the logging interval.
  const chart::DataSet& data = model_.Data();
  const chart::DataFilter& filter = model_.Filter();
  QStringList months;
  for (int m = 1; m <= 12; ++m)
    if (filter.months & (1u << (m - 1))) months << QString::fromUtf8(chart::MonthName(m));
  const QString head =
      platform::QTr("File\t%1\nRows used\t%2 / %3 (rows without a state %4)\nMonths\t%5\n"
                    "Hours\t%6 to %7 h\nInterval\t%8 hours a row%9\n\n")
          .arg(QString::fromStdString(data.file))
          .arg(model_.VisibleRows().size())
          .arg(data.rowsRead)
          .arg(data.rowsSkipped)
          .arg(filter.months == 0xFFF ? platform::QTr("all") : months.join(QStringLiteral(", ")))
          .arg(filter.hourFrom)
          .arg(filter.hourTo)
          .arg(platform::FormatFixed(data.hoursPerRow, 2, view_->DecimalSeparator()))
          .arg(data.hasTime ? QString() : platform::QTr(" (no time column)"));
  seams_.text->SetText(head +
                       QString::fromStdString(chart::StatisticsTsv(model_.Statistics(), separator)));
}

void ChartWindow::DataOrZonesChanged() {
  const bool any = !model_.Zones().empty() || !model_.Data().points.empty() ||
                   model_.Data().rowsRead > 0 || loader_->Running();
  QString modesTable;
  if (!modesText_.empty() && !model_.Data().points.empty()) {
    // The rows on show through the modes: a year takes some tens of ms.
    Guard([&] {
      try {
        modesTable = QString::fromStdString(modes::SummaryText(
            ClassifyByMode(model_, modesText_, modesUnits_), view_->DecimalSeparator().toStdString()));
      } catch (const std::exception&) {
        modesText_.clear();  // said once, not at every change after it
        throw;
      }
    });
  }
  panel_->ShowModes(modesTable);
  panel_->setVisible(any);
  panel_->Refresh(model_, view_->DecimalSeparator());
  view_->ModelChanged();
}

void ChartWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && !event->mimeData()->urls().isEmpty() &&
      event->mimeData()->urls().front().isLocalFile())
    event->acceptProposedAction();
}

void ChartWindow::dropEvent(QDropEvent* event) {
  Guard([&] {
    const QString path = event->mimeData()->urls().front().toLocalFile();
    event->acceptProposedAction();
    if (path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive))
      LoadZoneFile(path);
    else
      LoadDataFile(path);
  });
}

void ChartWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(platform::QTr(kChartName));
  if (!seams_.print->AskPrinter(this, printer)) return;
  PaintOptions paint = view_->Options();
  paint.readoutBox = false;
  PrintChart(model_, ExportSize(), view_->DecimalSeparator(), printer, paint);
}

void ChartWindow::Copy() {
  // What the window shows, the process too; the state as files show it.
  PaintOptions paint = view_->Options();
  paint.readoutBox = false;
  seams_.clipboard.SetImage(RenderChartImage(model_, ExportSize(), view_->DecimalSeparator(), 1.0, paint));
}

}  // namespace vaporin::chartview
