#include "chartview/chart_window.h"

#include <algorithm>

#include <QAction>
#include <QKeySequence>
#include <QFontMetrics>
#include <QLabel>
#include <QSizePolicy>
#include <QToolBar>
#include <QVBoxLayout>

#include "chartview/chart_export.h"
#include "chartview/chart_style.h"
#include "chartview/chart_text.h"
#include "chartview/chart_view.h"
#include "platform/error_display.h"

namespace vaporin::chartview {
namespace {
// The smallest chart, in pixels, whose scales and legend are still whole.
constexpr int kMinimumChartWidth = 580;
constexpr int kMinimumChartHeight = 360;
}  // namespace

ChartWindow::ChartWindow(ChartSeams seams, ChartHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), seams_(seams), host_(host) {
  setObjectName(QStringLiteral("ChartWindow"));
  setWindowTitle(QString::fromUtf8(kChartTitle));
  setAttribute(Qt::WA_QuitOnClose, false);  // closing it is no end of the program
  resize(960, 660);

  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("chartToolBar"));
  toolBar_->setAccessibleName(QStringLiteral("線図の操作"));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  toolBar_->setFont(ChartFont(12));
  AddCommand(QStringLiteral("軌跡を消去"), QStringLiteral("clearTrail"), {},
             &ChartWindow::ClearTrail);
  AddCommand(QStringLiteral("範囲をリセット"), QStringLiteral("resetRange"), {},
             &ChartWindow::ResetRange);
  AddCommand(QStringLiteral("保存…"), QStringLiteral("save"), QKeySequence::Save,
             &ChartWindow::Save);
  AddCommand(QStringLiteral("コピー"), QStringLiteral("copy"), QKeySequence::Copy,
             &ChartWindow::Copy);

  view_ = new ChartView(model_, seams_.boxes, this);
  readout_ = new QLabel(this);
  readout_->setObjectName(QStringLiteral("readout"));
  readout_->setAccessibleName(QStringLiteral("ポインタ位置の状態"));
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
      QStringLiteral("線図の上で状態を表示 / ダブルクリックで DB と X を入力して計算");
  readout_->setText(hint);
  view_->onReadout = [this, hint](const QString& text) {
    readout_->setText(text.isEmpty() ? hint : text);
  };
  view_->onDoubleClick = [this](chart::ChartPoint p) { host_.EnterDryBulbAndHumidity(p.db, p.x); };

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 4);
  layout->setSpacing(2);
  layout->addWidget(toolBar_);
  layout->addWidget(view_, 1);
  layout->addWidget(readout_);
  readout_->setContentsMargins(8, 0, 8, 0);
  // Never narrower than the toolbar, so that no command is cut off, nor
  // smaller than a chart whose scales and legend still fit.
  setMinimumSize(std::max(toolBar_->sizeHint().width(), kMinimumChartWidth),
                 kMinimumChartHeight + toolBar_->sizeHint().height() + readout_->height());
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
  const QString path = seams_.savePath.AskSavePath(this, QStringLiteral("湿り空気線図.png"));
  if (path.isEmpty()) return;
  SaveChart(model_, ExportSize(), view_->DecimalSeparator(), path);
}

void ChartWindow::Copy() {
  seams_.clipboard.SetImage(RenderChartImage(model_, ExportSize(), view_->DecimalSeparator()));
}

}  // namespace vaporin::chartview
