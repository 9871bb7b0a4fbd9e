// Reading the fields, switching the unit of enthalpy, a pair entered from
// outside, and the refusal box.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/enthalpy_units.h"
#include "engine/quantity_table.h"
#include "engine/pair_code.h"
#include "platform/message_box.h"
#include "platform/number_text.h"
#include "text/verdict_text.h"
#include "ui/captions.h"
#include "ui/field_notes.h"
#include "ui/main_window.h"
#include "ui/status_line.h"
#include "platform/words.h"

namespace vaporin::ui {
// Re-reads all six fields: the first two that hold numbers are the pair.
void TForm1::DBChange(QObject* /*Sender*/) {
  int count = 0;
  int first = -1;
  int second = -1;
  for (int index = 0; index < 6; ++index) {
    const QString text = Field(index)->text();
    if (text.isEmpty()) continue;
    const std::optional<double> read = platform::ReadNumber(text, decimalSeparator_);
    if (!read) continue;
    double value = *read;
    // The engine takes enthalpy in kcal/kg.
    if (index == kH && SIMode) value = KcalFromKilojoules(State, value);
    if (count == 0) {
      first = index;
      State.FirstValue = value;
    } else {
      second = index;
      State.SecondValue = value;
    }
    ++count;
  }
  numbersTyped_ = count;
  if (count < 3) statusLine_->Hide();
  if (count >= 3) {
    CAL->setEnabled(false);
    return;
  }
  State.PairCode = PairCodeOf(first, second);
  // The command buttons stay out of use while the settings panel is up.
  const bool usable = InputPanelShown();
  CAL->setEnabled(usable && count == 2);
  AC->setEnabled(usable && count >= 1);
}

// Applies the selected unit system: flag, captions, and the text of H
// converted into the new unit when it holds a number. A result on show is
// written again from its record instead, H from the solved value rather
// than from its rounded text.
void TForm1::SIClick(QObject* /*Sender*/) {
  const bool resultShown = ResultOnShow();
  if (SI->ItemIndex() == 1) {
    SIMode = true;
    SetLabel5Caption(platform::QTr(captions::kLabel5SI));
    UpdateGroupBox1Caption();
    if (const auto kcal = resultShown ? std::nullopt : platform::ReadNumber(H->text(), decimalSeparator_)) {
      H->setText(Format(KilojoulesFromKcal(State, *kcal), Quantity(kH).decimals));
      if (!H->hasFocus()) notes_->ShowFromStart(kH);
    }
  }
  if (SI->ItemIndex() == 0) {
    SIMode = false;
    SetLabel5Caption(platform::QTr(captions::kLabel5Conventional));
    UpdateGroupBox1Caption();
    if (const auto kj = resultShown ? std::nullopt : platform::ReadNumber(H->text(), decimalSeparator_)) {
      H->setText(Format(KcalFromKilojoules(State, *kj), Quantity(kH).decimals));
      if (!H->hasFocus()) notes_->ShowFromStart(kH);
    }
  }
  if (resultShown) ShowResultAgain();
  UpdateDetails();
  emit UnitSystemChanged();
}

void TForm1::EnterDryBulbAndHumidity(double db, double x) {
  // As typed over the display: the fields start empty, then DB and X.
  ACClick(this);
  DB->setText(Format(db, 2));
  X->setText(Format(x, 5));
  if (CAL->isEnabled()) CAL->click();
}

int TForm1::UnitSystemIndex() const { return SI->ItemIndex(); }

// SIMode is set here too: selecting the item already selected raises no
// click, and so no SIClick.
void TForm1::SelectUnitSystem(int itemIndex) {
  SIMode = itemIndex == 1;
  SI->SetItemIndex(itemIndex);
}

void TForm1::RefusalBox::Refused(Refusal why) {
  const std::string_view text = text::RefusalText(why, text::MessageLanguage());
  const std::string_view caption = text::RefusalCaption(text::MessageLanguage());
  form_.seams_.boxes.Show(&form_, QString::fromUtf8(text.data(), text.size()),
                          QString::fromUtf8(caption.data(), caption.size()),
                          platform::MessageIcon::Information, platform::MessageButtons::Ok);
}

}  // namespace vaporin::ui
