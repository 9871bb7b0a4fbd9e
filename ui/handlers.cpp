// The window's handlers, under the designer's names, and what the views
// beside the window use. Each hands its work to the part that does it.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/calculation_view.h"
#include "ui/captions.h"
#include "ui/details_line.h"
#include "ui/field_notes.h"
#include "ui/fields_and_keys.h"
#include "ui/main_window.h"
#include "ui/pressure_panel.h"
#include "ui/settings_panel.h"
#include "platform/words.h"

namespace vaporin::ui {

// Creation, closing and OFF: the window's part in start-up and shutdown.

void TForm1::FormCreate(QObject* /*Sender*/) {
  seams_.shell.RestoreSettings(*this);
  SIClick(this);
  // The record at the pressure in force (760 mmHg unless the settings name
  // another).
  SetPressure(Pressure());
}

// Every close of the window ends the program the way OFF does.
void TForm1::FormClose(QObject* /*Sender*/) { OFFClick(this); }

// A running calculation is cancelled and its worker waited for first, and
// the solver's threads are stopped: no thread outlives the end.
void TForm1::OFFClick(QObject* /*Sender*/) {
  calculation_->Stop();
  seams_.shell.SaveSettings(*this);
  seams_.shell.EndProcess(1);
}

// The fields and their keys.

void TForm1::DBChange(QObject* /*Sender*/) { fields_->Read(calculation_->Record()); }

void TForm1::DBKeyDown(QObject* Sender, int Key) { fields_->KeyDown(Sender, Key); }

void TForm1::DBKeyPress(QObject* /*Sender*/, QChar& Key) { fields_->KeyPress(Key); }

void TForm1::DBEnter(QObject* Sender) { fields_->Entered(Sender); }

// While a calculation runs, AC cancels it and leaves the fields as typed.
void TForm1::ACClick(QObject* /*Sender*/) {
  if (Calculating()) {
    calculation_->Cancel();
    return;
  }
  fields_->Clear();
  calculation_->ForgetResult();
  UpdateDetails();
  DB->setFocus(Qt::OtherFocusReason);
}

void TForm1::CBClick(QObject* /*Sender*/) { seams_.clipboard.SetText(fields_->TextToCopy()); }

const QString& TForm1::TextForClipboard() const { return fields_->TextToCopy(); }

void TForm1::EnterDryBulbAndHumidity(double db, double x) {
  // As typed over the display: the fields start empty, then DB and X.
  ACClick(this);
  DB->setText(numbers_.Format(db, 2));
  X->setText(numbers_.Format(x, 5));
  if (CAL->isEnabled()) CAL->click();
}

// The calculation.

void TForm1::CALClick(QObject* /*Sender*/) { calculation_->Start(nullptr); }

bool TForm1::Calculating() const { return calculation_->Running(); }

const MoistAirState& TForm1::CurrentState() const { return calculation_->Record(); }

// The unit system.

// Applies the selected unit system: flag, captions, and the text of H
// converted into the new unit when it holds a number. A result on show is
// written again from its record instead, H from the solved value rather
// than from its rounded text.
void TForm1::SIClick(QObject* /*Sender*/) {
  const bool resultShown = calculation_->ResultOnShow();
  const int item = SI->ItemIndex();
  if (item >= 0 && item <= 2) {
    const text::UnitSystem was = numbers_.system;
    numbers_.system = SystemOfItem(item);
    SetFieldCaptions();
    UpdateGroupBox1Caption();
    pressure_->FollowUnitSystem();
    if (!resultShown) fields_->ConvertEntries(calculation_->Record(), was);
  }
  if (resultShown) calculation_->ShowAgain();
  UpdateDetails();
  emit UnitSystemChanged();
}

void TForm1::SIEnter(QObject* /*Sender*/) { CB->setEnabled(false); }

int TForm1::UnitSystemIndex() const { return SI->ItemIndex(); }

// The flag is set here too: selecting the item already selected raises no
// click, and so no SIClick.
void TForm1::SelectUnitSystem(int itemIndex) {
  numbers_.system = SystemOfItem(itemIndex);
  SI->SetItemIndex(itemIndex);
  SetFieldCaptions();
  pressure_->FollowUnitSystem();
}

void TForm1::SetDecimalSeparator(const QString& separator) {
  numbers_.separator = separator.isEmpty() ? QStringLiteral(".") : separator;
}

// The settings panel and the total pressure.

void TForm1::Button1Click(QObject* /*Sender*/) { settings_->Swap(); }

void TForm1::DisTopClick(QObject* /*Sender*/) { settings_->ApplyStayOnTop(); }

bool TForm1::StaysOnTop() const { return settings_->StaysOnTop(); }

void TForm1::KeepOnTop() { settings_->KeepOnTop(); }

void TForm1::SetStayOnTop(bool on) { settings_->SetStayOnTop(on); }

const PressureEntry& TForm1::Pressure() const { return pressure_->Entry(); }

bool TForm1::SetPressure(const PressureEntry& entry) {
  const double mmHg = TotalPressureOf(entry);
  if (!IsSupportedPressure(mmHg)) return false;
  const std::optional<MoistAirState> again = calculation_->TakeEntryBeforeNewPressure();
  calculation_->InitializeAt(mmHg);
  pressure_->Set(entry);
  UpdateGroupBox1Caption();
  UpdateDetails();
  emit PressureChanged();
  if (again) calculation_->SolveAgain(*again);
  return true;
}

// The details line.

bool TForm1::DetailsShown() const { return details_->Shown(); }

void TForm1::ShowDetails(bool on) {
  details_->Show(on);
  UpdateDetails();
}

QAction* TForm1::DetailsToggle() const { return details_->Toggle(); }

// The credit line.

void TForm1::tessaro_bClick(QObject* /*Sender*/) { OfferHomePage(*this, seams_.boxes, seams_.urls); }

}  // namespace vaporin::ui
