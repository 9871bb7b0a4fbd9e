// The total pressure in the settings panel, the input panel's caption that
// names it, and the details line (DP, PV, mu, rho, X in g/kg') under the
// window.
#include <cmath>
#include <optional>
#include <utility>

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
#include "platform/words.h"

namespace vaporin::ui {
namespace {

constexpr int kWindowWidth = 227;
constexpr int kWindowHeight = 153;
constexpr int kDetailsHeight = 28;

// The unit list of the pressure field, in this order.
enum UnitItem { kItemKPa = 0, kItemHPa, kItemMmHg, kItemMetres };

// The entry a number typed with the unit `item` makes.
PressureEntry EntryOf(double value, int item) {
  switch (item) {
    case kItemKPa: return {value, vaporin::PressureUnit::kKPa, false};
    case kItemHPa: return {value, vaporin::PressureUnit::kHPa, false};
    case kItemMmHg: return {value, vaporin::PressureUnit::kMmHg, false};
    default: return {value, vaporin::PressureUnit::kKPa, true};
  }
}

// The item of an entry's unit; none (-1) for the units the list does not
// offer (an old settings file's pascals).
int ItemOf(const PressureEntry& entry) {
  if (entry.altitude) return kItemMetres;
  switch (entry.unit) {
    case vaporin::PressureUnit::kKPa: return kItemKPa;
    case vaporin::PressureUnit::kHPa: return kItemHPa;
    case vaporin::PressureUnit::kMmHg: return kItemMmHg;
    default: return -1;
  }
}

// An entry shown in its own unit: as typed, to this many decimals at most.
constexpr int kEntryDecimals = 6;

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
  GroupBox3 = new QGroupBox(platform::QTr("Pressure, altitude"), this);
  GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
  GroupBox3->setGeometry(0, 92, 185, 44);
  PressureValue = new QLineEdit(GroupBox3);
  PressureValue->setObjectName(QStringLiteral("PressureValue"));
  PressureValue->setGeometry(8, 16, 80, 20);
  PressureValue->setToolTip(platform::QTr("Total pressure (400 to 1100 hPa) or altitude"));
  PressureUnit = new QComboBox(GroupBox3);
  PressureUnit->setObjectName(QStringLiteral("PressureUnit"));
  PressureUnit->setGeometry(94, 16, 84, 20);
  PressureUnit->addItems({QStringLiteral("kPa"), QStringLiteral("hPa"), QStringLiteral("mmHg"),
                          platform::QTr("m (altitude)")});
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
      platform::QTr("DP dew point (over water)  PV vapour pressure  μ saturation degree\nρ density of the moist air  X humidity ratio"));
  Details->hide();
  DetailsAction = new QAction(platform::QTr("Details (dew point, vapour pressure, saturation, density)"), this);
  DetailsAction->setObjectName(QStringLiteral("DetailsAction"));
  DetailsAction->setCheckable(true);
  DetailsAction->setShortcut(QKeySequence(Qt::Key_F3));
  DetailsAction->setShortcutContext(Qt::WindowShortcut);
  addAction(DetailsAction);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  UpdateDetails();
}

bool TForm1::SetPressure(const PressureEntry& entry) {
  const double mmHg = TotalPressureOf(entry);
  if (!IsSupportedPressure(mmHg)) return false;
  // A result still being worked out belongs to the old pressure; an entry
  // being solved again is solved at the new one instead.
  std::optional<MoistAirState> again;
  if (Calculating()) {
    again = std::exchange(solvingAgain_, std::nullopt);
    CancelCalculation();
  }
  if (!again && ResultOnShow()) again = shown_->solved;
  pressure_ = entry;
  if (mmHg == kStdAtmMmHg) {
    InitializeMoistAir(State);
  } else {
    InitializeMoistAir(State, mmHg);
  }
  haveResult_ = false;
  if (const int item = ItemOf(entry); item >= 0) PressureUnit->setCurrentIndex(item);
  UpdateGroupBox1Caption();
  ShowPressureValue();
  UpdateDetails();
  emit PressureChanged();
  if (again) SolveResultAgain(*again);
  return true;
}

void TForm1::UpdateGroupBox1Caption() {
  const double mmHg = TotalPressureOf(pressure_);
  if (mmHg == kStdAtmMmHg) {
    SetGroupBox1Caption(platform::QTr(SIMode ? captions::kGroupBox1SI : captions::kGroupBox1Conventional));
    return;
  }
  const QString value = SIMode ? Trimmed(KPaOfMmHg(mmHg), 3, decimalSeparator_) + "kPa"
                               : Trimmed(mmHg, 1, decimalSeparator_) + "mmHg";
  SetGroupBox1Caption(platform::QTr(captions::kGroupBox1Prefix) + "(" + value + ")");
}

void TForm1::ShowPressureValue() {
  const int item = PressureUnit->currentIndex();
  QString text;
  if (item == ItemOf(pressure_)) {
    text = Trimmed(pressure_.value, kEntryDecimals, decimalSeparator_);
  } else {
    const double mmHg = TotalPressureOf(pressure_);
    const double kPa = KPaOfMmHg(mmHg);
    switch (item) {
      case kItemKPa: text = Trimmed(kPa, 3, decimalSeparator_); break;
      case kItemHPa: text = Trimmed(kPa * 10.0, 2, decimalSeparator_); break;
      case kItemMmHg: text = Trimmed(mmHg, 2, decimalSeparator_); break;
      default: text = Trimmed(AltitudeOfPressureKPa(kPa), 0, decimalSeparator_); break;
    }
  }
  PressureValue->setText(text);
}

// Only a changed text is an entry: leaving the field as shown keeps the
// entry in force, which the shown (rounded) text may not equal.
void TForm1::PressureEdited() {
  if (!PressureValue->isModified()) return;
  const std::optional<double> value = platform::ReadNumber(PressureValue->text(), decimalSeparator_);
  if (!(value && SetPressure(EntryOf(*value, PressureUnit->currentIndex())))) {
    seams_.boxes.Show(this,
                      platform::QTr("Enter a total pressure from 400 to 1100 hPa (altitude about −698 to 7185 m)"),
                      platform::QTr("Vaporin message"), platform::MessageIcon::Information,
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
