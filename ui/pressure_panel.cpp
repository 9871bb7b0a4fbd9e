#include "ui/pressure_panel.h"

#include <cmath>
#include <optional>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include "text/number_reading.h"
#include "ui/captions.h"
#include "platform/words.h"

namespace vaporin::ui {
namespace {

// The unit list of the pressure field, in this order. The altitude is in
// metres, in feet under the inch-pound system; the inch-pound units follow
// the metric ones.
enum UnitItem { kItemKPa = 0, kItemHPa, kItemMmHg, kItemAltitude, kItemPsi, kItemInHg };

// The entry a number typed with the unit `item` makes; an altitude in feet
// from the digits typed (`text`), converted to metres at this edge.
PressureEntry EntryOf(double value, const QString& text, int item, const NumberStyle& numbers) {
  switch (item) {
    case kItemKPa: return {value, vaporin::PressureUnit::kKPa, false};
    case kItemHPa: return {value, vaporin::PressureUnit::kHPa, false};
    case kItemMmHg: return {value, vaporin::PressureUnit::kMmHg, false};
    case kItemPsi: return {value, vaporin::PressureUnit::kPsi, false};
    case kItemInHg: return {value, vaporin::PressureUnit::kInHg, false};
    default:
      if (numbers.IP())
        return AltitudeInFeet(
            text::EnteredExactly(text.trimmed().toStdString(), numbers.separator.toStdString(), value));
      return {value, vaporin::PressureUnit::kKPa, true};
  }
}

// The item of an entry's unit; none (-1) for the units the list does not
// offer (an old settings file's pascals).
int ItemOf(const PressureEntry& entry) {
  if (entry.altitude) return kItemAltitude;
  switch (entry.unit) {
    case vaporin::PressureUnit::kKPa: return kItemKPa;
    case vaporin::PressureUnit::kHPa: return kItemHPa;
    case vaporin::PressureUnit::kMmHg: return kItemMmHg;
    case vaporin::PressureUnit::kPsi: return kItemPsi;
    case vaporin::PressureUnit::kInHg: return kItemInHg;
    default: return -1;
  }
}

// An entry shown in its own unit: as typed, to this many decimals at most.
constexpr int kEntryDecimals = 6;

// A number with at most `decimals` decimals, trailing zeros dropped.
QString Trimmed(double value, int decimals, const NumberStyle& numbers) {
  QString text = numbers.Format(value, decimals);
  if (decimals > 0) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(numbers.separator)) text.chop(numbers.separator.size());
  }
  return text;
}

// The supported range in psi, in the field's decimals and rounded inwards,
// so that the bounds said are accepted when typed.
constexpr int kPsiDecimals = 4;
QString LowestPsi(const NumberStyle& numbers) {
  const double psi = ValueOfMmHg(MmHgOfKPa(kLowestPressureKPa), PressureUnit::kPsi);
  return numbers.Format(std::ceil(psi * 1e4) / 1e4, kPsiDecimals);
}
QString HighestPsi(const NumberStyle& numbers) {
  const double psi = ValueOfMmHg(MmHgOfKPa(kHighestPressureKPa), PressureUnit::kPsi);
  return numbers.Format(std::floor(psi * 1e4) / 1e4, kPsiDecimals);
}
// The altitude [ft] of the standard atmosphere at `kPa`, to the foot, with
// the minus sign the metric message writes.
QString AltitudeFeet(double kPa, const NumberStyle& numbers) {
  QString text = numbers.Format(FeetOfMetres(AltitudeOfPressureKPa(kPa)), 0);
  if (text.startsWith(QLatin1Char('-'))) text.replace(0, 1, QChar(0x2212));
  return text;
}

}  // namespace

PressurePanel::PressurePanel(QGroupBox& box, const NumberStyle& numbers,
                             platform::MessageBoxSeam& boxes)
    : owner_(*box.window()),
      numbers_(numbers),
      boxes_(boxes),
      value_(new QLineEdit(&box)),
      unit_(new QComboBox(&box)) {
  value_->setObjectName(QStringLiteral("PressureValue"));
  // The list as wide as its longest item needs ("m (altitude)" in English),
  // ending where the language list above it ends.
  value_->setGeometry(8, 16, 78, 20);
  unit_->setObjectName(QStringLiteral("PressureUnit"));
  unit_->setGeometry(90, 16, 90, 20);
  unit_->addItems({QStringLiteral("kPa"), QStringLiteral("hPa"), QStringLiteral("mmHg"),
                   platform::QTr("m (altitude)"), QStringLiteral("psi"), QStringLiteral("inHg")});
  unit_->setCurrentIndex(kItemMmHg);
  FollowUnitSystem();
}

void PressurePanel::FollowUnitSystem() {
  value_->setToolTip(numbers_.IP()
                         ? platform::QTr("Total pressure ({1} to {2} psi) or altitude",
                                         {LowestPsi(numbers_).toStdString(), HighestPsi(numbers_).toStdString()})
                         : platform::QTr("Total pressure (400 to 1100 hPa) or altitude"));
  unit_->setItemText(kItemAltitude, platform::QTr(numbers_.IP() ? "ft (altitude)" : "m (altitude)"));
  ShowValue();
}

void PressurePanel::Set(const PressureEntry& entry) {
  entry_ = entry;
  if (const int item = ItemOf(entry); item >= 0) unit_->setCurrentIndex(item);
  ShowValue();
}

void PressurePanel::ShowValue() {
  const int item = unit_->currentIndex();
  const bool feet = numbers_.IP();  // the altitude item's unit
  QString text;
  if (item == ItemOf(entry_) && !(entry_.altitude && entry_.feet.has_value() != feet)) {
    text = Trimmed(entry_.feet ? *entry_.feet : entry_.value, kEntryDecimals, numbers_);
  } else if (item == kItemAltitude && entry_.altitude) {
    // The altitude typed in the other unit of length.
    text = Trimmed(feet ? FeetOfMetres(entry_.value) : entry_.value, 0, numbers_);
  } else {
    const double mmHg = TotalPressureOf(entry_);
    const double kPa = KPaOfMmHg(mmHg);
    switch (item) {
      case kItemKPa: text = Trimmed(kPa, 3, numbers_); break;
      case kItemHPa: text = Trimmed(kPa * 10.0, 2, numbers_); break;
      case kItemMmHg: text = Trimmed(mmHg, 2, numbers_); break;
      case kItemPsi: text = Trimmed(ValueOfMmHg(mmHg, PressureUnit::kPsi), 4, numbers_); break;
      case kItemInHg: text = Trimmed(ValueOfMmHg(mmHg, PressureUnit::kInHg), 3, numbers_); break;
      default: {
        const double metres = AltitudeOfPressureKPa(kPa);
        text = Trimmed(feet ? FeetOfMetres(metres) : metres, 0, numbers_);
        break;
      }
    }
  }
  value_->setText(text);
}

// Only a changed text is an entry: leaving the field as shown keeps the
// entry in force, which the shown (rounded) text may not equal.
void PressurePanel::TakeTyped(const std::function<bool(const PressureEntry&)>& apply) {
  if (!value_->isModified()) return;
  const std::optional<double> value = numbers_.Read(value_->text());
  if (!(value && apply(EntryOf(*value, value_->text(), unit_->currentIndex(), numbers_)))) {
    boxes_.Show(&owner_,
                numbers_.IP()
                    ? platform::QTr("Enter a total pressure from {1} to {2} psi (altitude about {3} to {4} ft)",
                                    {LowestPsi(numbers_).toStdString(), HighestPsi(numbers_).toStdString(),
                                     AltitudeFeet(kHighestPressureKPa, numbers_).toStdString(),
                                     AltitudeFeet(kLowestPressureKPa, numbers_).toStdString()})
                    : platform::QTr("Enter a total pressure from 400 to 1100 hPa (altitude about −698 to 7185 m)"),
                platform::QTr("Vaporin message"), platform::MessageIcon::Information,
                platform::MessageButtons::Ok);
    ShowValue();
  }
}

QString InputPanelCaption(const PressureEntry& entry, const NumberStyle& numbers) {
  const double mmHg = TotalPressureOf(entry);
  if (mmHg == kStdAtmMmHg)
    return platform::QTr(numbers.SI()   ? captions::kInputPanelSI
                         : numbers.IP() ? captions::kInputPanelIP
                                        : captions::kInputPanelConventional);
  const QString value =
      numbers.SI()   ? Trimmed(KPaOfMmHg(mmHg), 3, numbers) + "kPa"
      : numbers.IP() ? Trimmed(ValueOfMmHg(mmHg, PressureUnit::kPsi), 3, numbers) + "psi"
                     : Trimmed(mmHg, 1, numbers) + "mmHg";
  return platform::QTr(captions::kInputPanelPrefix) + "(" + value + ")";
}

}  // namespace vaporin::ui
