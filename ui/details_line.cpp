#include "ui/details_line.h"

#include <cmath>

#include <QAction>
#include <QLabel>
#include <QWidget>

#include "engine/air_properties.h"
#include "engine/dew_point.h"
#include "engine/total_pressure.h"
#include "platform/words.h"

namespace vaporin::ui {
namespace {

constexpr int kWindowWidth = 227;
constexpr int kWindowHeight = 153;
constexpr int kDetailsHeight = 28;

}  // namespace

DetailsLine::DetailsLine(QWidget& window, const NumberStyle& numbers)
    : window_(window), numbers_(numbers), line_(new QLabel(&window)) {
  line_->setObjectName(QStringLiteral("Details"));
  line_->setTextFormat(Qt::PlainText);
  line_->setGeometry(4, kWindowHeight, kWindowWidth - 8, kDetailsHeight);
  line_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QFont font = window.font();
  font.setPixelSize(11);
  line_->setFont(font);
  line_->setToolTip(
      platform::QTr("DP dew point (over water)  PV vapour pressure  μ saturation degree\nρ density of the moist air  X humidity ratio"));
  line_->hide();
  toggle_ = new QAction(platform::QTr("Details (dew point, vapour pressure, saturation, density)"), &window);
  toggle_->setObjectName(QStringLiteral("DetailsAction"));
  toggle_->setCheckable(true);
  toggle_->setShortcut(QKeySequence(Qt::Key_F3));
  toggle_->setShortcutContext(Qt::WindowShortcut);
  window.addAction(toggle_);
  window.setContextMenuPolicy(Qt::ActionsContextMenu);
  Update(nullptr);
}

bool DetailsLine::Shown() const { return !line_->isHidden(); }

void DetailsLine::Show(bool on) {
  if (toggle_->isChecked() != on) toggle_->setChecked(on);
  line_->setVisible(on);
  window_.setFixedSize(kWindowWidth, kWindowHeight + (on ? kDetailsHeight : 0));
}

void DetailsLine::Update(const MoistAirState* result) {
  const QString none = QStringLiteral("-");
  QString dp = none, pv = none, mu = none, rho = none, xg = none;
  if (result != nullptr) {
    const MoistAirState& state = *result;
    const auto shown = [this, &none](double v, int decimals) {
      return std::isfinite(v) ? numbers_.Format(v, decimals) : none;
    };
    dp = shown(DewPointOf(state, state.X), 2);
    const double pvMmHg = VapourPressureOf(state, state.X);
    pv = numbers_.SI()   ? shown(KPaOfMmHg(pvMmHg), 3)
         : numbers_.IP() ? shown(text::ShownValue(state, numbers_.system, text::kShownVapourPressure,
                                                  KPaOfMmHg(pvMmHg)),
                                 text::UnitIn(numbers_.system, text::kShownVapourPressure).decimals)
                         : shown(pvMmHg, 2);
    mu = shown(DegreeOfSaturationOf(state, state.DB, state.X), 2);
    rho = shown(DensityOf(state.V, state.X), 4);
    xg = shown(GramsPerKilogram(state.X), 2);
  }
  // PV in the unit system's pressure unit: kPa with SI, psi with IP, mmHg
  // otherwise. The other details stay in their metric units.
  pv += numbers_.SI() ? QStringLiteral("kPa")
         : numbers_.IP() ? QStringLiteral("psi")
                         : QStringLiteral("mmHg");
  line_->setText(QStringLiteral("DP %1℃  PV %2  μ %3%\nρ %4kg/m³  X %5g/kg'")
                     .arg(dp, pv, mu, rho, xg));
}

}  // namespace vaporin::ui
