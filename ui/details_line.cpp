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
    // A detail of the unit system's own units and decimals.
    const auto inSystem = [&](int q, double v) {
      return shown(text::ShownValue(state, numbers_.system, q, v), text::UnitIn(numbers_.system, q).decimals);
    };
    dp = inSystem(text::kShownDewPoint, DewPointOf(state, state.X));
    const double pvMmHg = VapourPressureOf(state, state.X);
    pv = numbers_.SI() || numbers_.IP() ? inSystem(text::kShownVapourPressure, KPaOfMmHg(pvMmHg))
                                        : shown(pvMmHg, 2);
    mu = inSystem(text::kShownSaturationDegree, DegreeOfSaturationOf(state, state.DB, state.X));
    rho = inSystem(text::kShownDensity, DensityOf(state.V, state.X));
    xg = inSystem(text::kShownHumidityGrams, GramsPerKilogram(state.X));
  }
  // Each in the unit system's unit; PV in mmHg in the conventional system,
  // as the calculator's pressures are.
  const auto unit = [this](int q) { return QString::fromUtf8(text::UnitIn(numbers_.system, q).typeset.data(),
                                                              static_cast<int>(text::UnitIn(numbers_.system, q).typeset.size())); };
  pv += numbers_.SI() || numbers_.IP() ? unit(text::kShownVapourPressure) : QStringLiteral("mmHg");
  const QString humidity = numbers_.IP() ? QStringLiteral("W") : QStringLiteral("X");
  line_->setText(QStringLiteral("DP %1%2  PV %3  μ %4%\nρ %5%6  %7 %8%9")
                     .arg(dp, unit(text::kShownDewPoint), pv, mu, rho, unit(text::kShownDensity), humidity, xg,
                          unit(text::kShownHumidityGrams)));
}

}  // namespace vaporin::ui
