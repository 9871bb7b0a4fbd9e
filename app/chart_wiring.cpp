#include "app/chart_wiring.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QShortcut>

#include "app/chart_placement.h"
#include "chartview/chart_data_loader.h"
#include "engine/quantity_table.h"
#include "platform/error_display.h"
#include "ui/main_window.h"
#include "platform/words.h"

namespace vaporin::app {
namespace {

// The chart keeps the current state and this many before it.
constexpr std::size_t kStatesKept = chart::StateHistory::kTrailLength + 1;

// A stored position still on some screen, or none.
bool OnAScreen(const QRect& geometry) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(geometry)) return true;
  return false;
}

}  // namespace

ChartWiring::ChartWiring(ui::FormShell& inner, StoreFactory stores, chartview::ChartSeams seams)
    : inner_(inner), stores_(std::move(stores)), seams_(seams) {}

ChartWiring::~ChartWiring() = default;

void ChartWiring::RestoreSettings(ui::TForm1& form) {
  inner_.RestoreSettings(form);
  Attach(form);
  // Never reports, like the calculator's own restore.
  try {
    restored_ = ReadChartSettings(*stores_());
  } catch (const std::exception&) {
    restored_ = {};
  }
}

bool ChartWiring::SaveSettings(ui::TForm1& form) {
  // A failed save has been reported once; the chart's values would fail
  // the same way, so they are not tried.
  if (!inner_.SaveSettings(form)) return false;
  // A session that never opened the chart leaves its values as they are
  // (and a store without them without them).
  if (!chart_) return true;
  ChartSettings settings;
  settings.geometry = QRect(chart_->pos(), chart_->size());
  settings.open = chart_->isVisible();
  bool saved = false;
  platform::Guarded(seams_.boxes, &form, [&] {
    WriteChartSettings(*stores_(), settings);
    saved = true;
  });
  return saved;
}

// The process ends without destroying the chart: a table or zone file still
// loading is stopped or waited for first, so no thread outlives the end.
void ChartWiring::EndProcess(int status) {
  if (chart_) chart_->ShutdownLoaders();
  inner_.EndProcess(status);
}

void ChartWiring::Attach(ui::TForm1& form) {
  if (form_ == &form) return;
  form_ = &form;
  auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), &form);
  f2->setContext(Qt::WindowShortcut);
  connect(f2, &QShortcut::activated, this, &ChartWiring::ToggleChart);
  // The fields keep their own menu; the rest of the window offers the chart.
  form.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&form, &QWidget::customContextMenuRequested, this, &ChartWiring::ShowContextMenu);
  connect(&form, &ui::TForm1::StateCalculated, this, &ChartWiring::OnStateCalculated);
  connect(&form, &ui::TForm1::StateSolvedAgain, this, &ChartWiring::OnStateSolvedAgain);
  connect(&form, &ui::TForm1::ShownStateCleared, this, &ChartWiring::OnShownStateCleared);
  connect(&form, &ui::TForm1::UnitSystemChanged, this, &ChartWiring::OnUnitChanged);
  connect(&form, &ui::TForm1::PressureChanged, this, &ChartWiring::OnUnitChanged);
}

void ChartWiring::ShowContextMenu(const QPoint& pos) {
  if (form_ == nullptr) return;
  if (menu_ == nullptr) {
    menu_ = new QMenu(form_);
    menu_->setObjectName(QStringLiteral("chartMenu"));
    QAction* action = menu_->addAction(platform::QTr(kChartMenuText));
    action->setObjectName(QStringLiteral("chartAction"));
    connect(action, &QAction::triggered, this, &ChartWiring::ToggleChart);
    // The calculator's own entry: its details line.
    if (QAction* details = form_->DetailsToggle()) menu_->addAction(details);
  }
  menu_->popup(form_->mapToGlobal(pos));
}

void ChartWiring::ToggleChart() {
  platform::Guarded(seams_.boxes, form_, [&] { ChartOpen() ? CloseChart() : OpenChart(); });
}

bool ChartWiring::ChartOpen() const { return chart_ && chart_->isVisible(); }

void ChartWiring::OpenChart() {
  if (!chart_) {
    // Built on first use, so that a session without the chart pays nothing.
    chart_ = std::make_unique<chartview::ChartWindow>(seams_, *this);
    if (processSeams_) chartview::AttachProcessPanel(*chart_, *processSeams_);
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), chart_.get());
    f2->setContext(Qt::WindowShortcut);
    connect(f2, &QShortcut::activated, this, &ChartWiring::ToggleChart);
    if (restored_.geometry && OnAScreen(*restored_.geometry)) {
      chart_->resize(restored_.geometry->size());
      chart_->move(restored_.geometry->topLeft());
    } else if (form_ != nullptr) {
      PlaceBesideCalculator();
    }
    if (form_ != nullptr) chart_->SetDecimalSeparator(form_->DecimalSeparator());
    OnUnitChanged();
    for (const chart::MarkedState& state : pending_) chart_->AddState(state);
    pending_.clear();
  }
  chart_->show();
  chart_->raise();
}

void ChartWiring::PlaceBesideCalculator() {
  const QScreen* screen = form_->screen();
  if (screen == nullptr) return;
  // The chart's frame is not known before it is shown: taken as the
  // calculator's.
  const QRect frame = form_->frameGeometry();
  const QSize margins = frame.size() - form_->geometry().size();
  const QRect place = ChartBeside(frame, chart_->size() + margins,
                                  chart_->minimumSizeHint().expandedTo(chart_->minimumSize()) + margins, screen->availableGeometry());
  chart_->resize(place.size() - margins);
  chart_->move(place.topLeft());
}

void ChartWiring::CloseChart() {
  if (chart_) chart_->hide();
}

void ChartWiring::ReopenIfWasOpen() {
  if (restored_.open) ToggleChart();
}

void ChartWiring::OnStateCalculated(const SolvedState& solved) { ShowState(solved); }

void ChartWiring::ShowState(const SolvedState& solved) {
  const chart::MarkedState state = chart::MarkOf(solved);
  if (chart_) {
    chart_->SetPressure(solved.record.Pressure);
    chart_->AddState(state);
    return;
  }
  pending_.push_back(state);
  if (pending_.size() > kStatesKept) pending_.erase(pending_.begin());
}

void ChartWiring::OnStateSolvedAgain(const SolvedState& solved) {
  const chart::MarkedState state = chart::MarkOf(solved);
  if (chart_) {
    chart_->SetPressure(solved.record.Pressure);
    chart_->ReplaceCurrentState(state);
  } else if (!pending_.empty()) {
    pending_.back() = state;
  }
}

void ChartWiring::OnShownStateCleared() {
  if (chart_) {
    chart_->DropCurrentState();
  } else if (!pending_.empty()) {
    pending_.pop_back();
  }
}

void ChartWiring::OnUnitChanged() {
  if (form_ == nullptr || !chart_) return;
  // The window's item: 0 conventional, 1 SI, 2 inch-pound.
  const int item = form_->UnitSystemIndex();
  chart_->SetUnit(item == 1   ? chart::EnthalpyUnit::kKilojoulesPerKg
                  : item == 2 ? chart::EnthalpyUnit::kBtuPerLb
                              : chart::EnthalpyUnit::kKcalPerKg);
  chart_->SetPressure(form_->CurrentState().Pressure);
}

void ChartWiring::EnterDryBulbAndHumidity(double db, double x) {
  if (form_ == nullptr) return;
  form_->EnterDryBulbAndHumidity(db, x);
  // The answer is in the calculator: it comes to the front.
  form_->raise();
  form_->activateWindow();
}

}  // namespace vaporin::app
