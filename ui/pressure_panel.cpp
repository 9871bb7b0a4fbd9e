// The total pressure in the settings panel, the input panel's caption that
// names it, and the details line (DP, PV, mu, rho, X in g/kg') under the
// window.
#include <cmath>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "engine/air_properties.h"
#include "engine/dew_point.h"
#include "engine/total_pressure.h"
#include "platform/message_box.h"
#include "platform/number_text.h"
#include "ui/captions.h"
#include "ui/main_window.h"

namespace vaporin::ui {
namespace {

constexpr int kStandardPa = 101325;  // 760 mmHg
constexpr int kWindowWidth = 227;
constexpr int kWindowHeight = 153;
constexpr int kDetailsHeight = 28;

// The unit list of the pressure field, in this order.
enum UnitItem { kItemKPa = 0, kItemHPa, kItemMmHg, kItemMetres };

double MmHgOfPa(int pascals) { return MmHgOf(pascals, vaporin::PressureUnit::kPa); }

// A number with at most `decimals` decimals, trailing zeros dropped.
QString Trimmed(double value, int decimals, const QString& separator) {
  QString text = platform::FormatFixed(value, decimals, separator);
  if (decimals > 0) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(separator)) text.chop(separator.size());
  }
  return text;
}

}  // namespace

void TForm1::BuildPressureControls() {
  // Beneath the unit system and the display box, inside the settings panel
  // that the input panel covers.
  GroupBox3 = new QGroupBox(QStringLiteral("全圧・標高"), this);
  GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
  GroupBox3->setGeometry(0, 92, 185, 44);
  PressureValue = new QLineEdit(GroupBox3);
  PressureValue->setObjectName(QStringLiteral("PressureValue"));
  PressureValue->setGeometry(8, 16, 80, 20);
  PressureValue->setToolTip(QStringLiteral("全圧（400～1100 hPa）または標高"));
  PressureUnit = new QComboBox(GroupBox3);
  PressureUnit->setObjectName(QStringLiteral("PressureUnit"));
  PressureUnit->setGeometry(94, 16, 84, 20);
  PressureUnit->addItems({QStringLiteral("kPa"), QStringLiteral("hPa"), QStringLiteral("mmHg"),
                          QStringLiteral("m（標高）")});
  PressureUnit->setCurrentIndex(kItemMmHg);
  ShowPressureValue();
}

void TForm1::BuildDetails() {
  Details = new QLabel(this);
  Details->setObjectName(QStringLiteral("Details"));
  Details->setTextFormat(Qt::PlainText);
  Details->setGeometry(4, kWindowHeight, kWindowWidth - 8, kDetailsHeight);
  Details->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QFont font = this->font();
  font.setPixelSize(11);
  Details->setFont(font);
  Details->setToolTip(
      QStringLiteral("DP 露点温度（水上）  PV 水蒸気分圧  μ 飽和度\nρ 湿り空気の密度  X 絶対湿度"));
  Details->hide();
  DetailsAction = new QAction(QStringLiteral("詳細表示（露点・水蒸気分圧・飽和度・密度）"), this);
  DetailsAction->setObjectName(QStringLiteral("DetailsAction"));
  DetailsAction->setCheckable(true);
  DetailsAction->setShortcut(QKeySequence(Qt::Key_F3));
  DetailsAction->setShortcutContext(Qt::WindowShortcut);
  addAction(DetailsAction);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  UpdateDetails();
}

bool TForm1::SetPressurePa(int pascals) {
  const double mmHg = MmHgOfPa(pascals);
  if (!IsSupportedPressure(mmHg)) return false;
  pressurePa_ = pascals;
  if (pascals == kStandardPa) {
    InitializeMoistAir(State);
  } else {
    InitializeMoistAir(State, mmHg);
  }
  haveResult_ = false;
  UpdateGroupBox1Caption();
  ShowPressureValue();
  UpdateDetails();
  emit PressureChanged();
  return true;
}

void TForm1::UpdateGroupBox1Caption() {
  if (pressurePa_ == kStandardPa) {
    SetGroupBox1Caption(QString::fromUtf8(SIMode ? captions::kGroupBox1SI
                                                 : captions::kGroupBox1Conventional));
    return;
  }
  const double mmHg = MmHgOfPa(pressurePa_);
  const QString value = SIMode ? Trimmed(KPaOfMmHg(mmHg), 3, decimalSeparator_) + "kPa"
                               : Trimmed(mmHg, 1, decimalSeparator_) + "mmHg";
  SetGroupBox1Caption(QString::fromUtf8(captions::kGroupBox1Prefix) + "(" + value + ")");
}

void TForm1::ShowPressureValue() {
  const double kPa = pressurePa_ / 1000.0;
  QString text;
  switch (PressureUnit->currentIndex()) {
    case kItemKPa: text = Trimmed(kPa, 3, decimalSeparator_); break;
    case kItemHPa: text = Trimmed(kPa * 10.0, 2, decimalSeparator_); break;
    case kItemMmHg: text = Trimmed(MmHgOfPa(pressurePa_), 2, decimalSeparator_); break;
    default: text = Trimmed(AltitudeOfPressureKPa(kPa), 0, decimalSeparator_); break;
  }
  PressureValue->setText(text);
}

void TForm1::PressureEdited() {
  const std::optional<double> value = platform::ReadNumber(PressureValue->text(), decimalSeparator_);
  double kPa = std::nan("");
  if (value) {
    switch (PressureUnit->currentIndex()) {
      case kItemKPa: kPa = *value; break;
      case kItemHPa: kPa = *value / 10.0; break;
      case kItemMmHg: kPa = KPaOfMmHg(*value); break;
      default: kPa = PressureAtAltitudeKPa(*value); break;
    }
  }
  // Kept to the pascal, the resolution the settings file stores.
  const double pascals = std::round(kPa * 1000.0);
  if (!(std::isfinite(pascals) && pascals > 0 && pascals < 1e7 &&
        SetPressurePa(static_cast<int>(pascals)))) {
    seams_.boxes.Show(this,
                      QStringLiteral("全圧は 400～1100 hPa（標高 約 −698～7185 m）の範囲で入力してください"),
                      QStringLiteral("Vaporin ﾒｯｾｰｼﾞ"), platform::MessageIcon::Information,
                      platform::MessageButtons::Ok);
    ShowPressureValue();
  }
}

bool TForm1::DetailsShown() const { return !Details->isHidden(); }

void TForm1::ShowDetails(bool on) {
  if (DetailsAction->isChecked() != on) DetailsAction->setChecked(on);
  Details->setVisible(on);
  setFixedSize(kWindowWidth, kWindowHeight + (on ? kDetailsHeight : 0));
  UpdateDetails();
}

void TForm1::UpdateDetails() {
  if (Details == nullptr) return;
  const QString none = QStringLiteral("-");
  QString dp = none, pv = none, mu = none, rho = none, xg = none;
  if (haveResult_) {
    const auto shown = [this, &none](double v, int decimals) {
      return std::isfinite(v) ? Format(v, decimals) : none;
    };
    dp = shown(DewPointOf(State, State.X), 2);
    const double pvMmHg = VapourPressureOf(State, State.X);
    pv = SIMode ? shown(KPaOfMmHg(pvMmHg), 3) : shown(pvMmHg, 2);
    mu = shown(DegreeOfSaturationOf(State, State.DB, State.X), 2);
    rho = shown(DensityOf(State.V, State.X), 4);
    xg = shown(GramsPerKilogram(State.X), 2);
  }
  // PV in the unit system's pressure unit: kPa with SI, mmHg otherwise.
  pv += SIMode ? QStringLiteral("kPa") : QStringLiteral("mmHg");
  Details->setText(QStringLiteral("DP %1℃  PV %2  μ %3%\nρ %4kg/m³  X %5g/kg'")
                       .arg(dp, pv, mu, rho, xg));
}

}  // namespace vaporin::ui
