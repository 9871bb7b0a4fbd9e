// The settings panel behind SET, stay-on-top, and the maker's link.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "platform/message_box.h"
#include "ui/main_window.h"
#include "platform/words.h"

namespace vaporin::ui {

void TForm1::Button1Click(QObject* /*Sender*/) {
  if (InputPanelShown()) {
    SavedCALEnabled = CAL->isEnabled();
    SavedACEnabled = AC->isEnabled();
    SavedCBEnabled = CB->isEnabled();
    CAL->setEnabled(false);
    AC->setEnabled(false);
    CB->setEnabled(false);
    GroupBox1->hide();
  } else {
    GroupBox1->show();
    if (SavedCALEnabled) CAL->setEnabled(true);
    if (SavedACEnabled) AC->setEnabled(true);
    if (SavedCBEnabled) CB->setEnabled(true);
  }
}

void TForm1::DisTopClick(QObject* /*Sender*/) { SetStayOnTop(DisTop->isChecked()); }

bool TForm1::StaysOnTop() const { return DisTop->isChecked(); }

void TForm1::KeepOnTop() {
  // Ticking the box runs DisTopClick, which sets the style already; setting
  // it once more is harmless.
  DisTop->setChecked(true);
  SetStayOnTop(true);
}

void TForm1::tessaro_bClick(QObject* /*Sender*/) {
  const auto answer = seams_.boxes.Show(
      this, platform::QTr("Visit the home page?"), platform::QTr("Vaporin message"),
      platform::MessageIcon::None, platform::MessageButtons::OkCancel);
  if (answer != platform::MessageAnswer::Ok) return;
  const QString address = QString::fromLatin1(kHomePageAddress);
  // Without a browser the user is given the address to open by hand.
  if (!seams_.urls.Open(address)) {
    seams_.boxes.Show(
        this,
        platform::QTr("Could not open a browser.\nPlease open this address:\n") + address,
        platform::QTr("Vaporin message"), platform::MessageIcon::Information,
        platform::MessageButtons::Ok);
  }
}

}  // namespace vaporin::ui
