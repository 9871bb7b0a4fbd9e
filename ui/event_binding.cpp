// Binds the controls' signals and events to the handlers, each run under the
// error display: the fields' own events go to FieldsAndKeys, Enter on a
// command button presses it, and a close ends the program as OFF does.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/error_display.h"
#include "platform/words.h"
#include "ui/details_line.h"
#include "ui/field_notes.h"
#include "ui/status_line.h"
#include "ui/fields_and_keys.h"
#include "ui/main_window.h"
#include "ui/pressure_panel.h"

namespace vaporin::ui {

void TForm1::Guard(const std::function<void()>& action) {
  platform::Guarded(seams_.boxes, this, action);
}

void TForm1::BindEvents() {
  for (int i = 0; i < 6; ++i) {
    QLineEdit* field = fields_->Field(i);
    connect(field, &QLineEdit::textChanged, this, [this, field, i] {
      Guard([&] {
        DBChange(field);
        notes_->Refresh(i);
      });
    });
    // A mark goes with the user's next change of the field.
    connect(field, &QLineEdit::textEdited, this, [this, i] { notes_->Clear(i); });
    field->installEventFilter(this);
  }
  const auto click = [this](QPushButton* button, void (TForm1::*handler)(QObject*)) {
    connect(button, &QPushButton::clicked, this,
            [this, button, handler] { Guard([&] { (this->*handler)(button); }); });
    button->installEventFilter(this);
  };
  click(CAL, &TForm1::CALClick);
  click(AC, &TForm1::ACClick);
  click(CB, &TForm1::CBClick);
  click(OFF, &TForm1::OFFClick);
  click(Button1, &TForm1::Button1Click);

  connect(SI, &RadioGroup::itemClicked, this, [this] { Guard([&] { SIClick(SI); }); });
  connect(SI, &RadioGroup::itemEntered, this, [this] { Guard([&] { SIEnter(SI); }); });
  connect(DisTop, &QCheckBox::toggled, this, [this] { Guard([&] { DisTopClick(DisTop); }); });
  connect(Language, &QComboBox::activated, this, [this](int index) {
    Guard([&] {
      chosenLanguage_ = index == 0 ? 1 : 2;
      statusLine_->ShowNote(platform::QTr("The language changes at the next start"));
    });
  });
  connect(pressure_->ValueField(), &QLineEdit::editingFinished, this, [this] {
    Guard([&] {
      pressure_->TakeTyped([this](const PressureEntry& entry) { return SetPressure(entry); });
    });
  });
  connect(pressure_->UnitList(), &QComboBox::currentIndexChanged, this,
          [this] { Guard([&] { pressure_->ShowValue(); }); });
  connect(details_->Toggle(), &QAction::toggled, this,
          [this](bool on) { Guard([&] { ShowDetails(on); }); });
  for (ClickableLabel* layer : {tessaro_b, tessaro_f}) {
    connect(layer, &ClickableLabel::clicked, this,
            [this, layer] { Guard([&] { tessaro_bClick(layer); }); });
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (auto* button = qobject_cast<QPushButton*>(watched)) return ButtonEvent(button, event);
  if (fields_->Index(watched) >= 0) return fields_->Event(watched, event);
  return QWidget::eventFilter(watched, event);
}

// Enter presses the focused button, as Space does; a held Enter presses
// nothing more (its repeats would walk on and press OFF).
bool TForm1::ButtonEvent(QPushButton* button, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* keyEvent = static_cast<QKeyEvent*>(event);
  const bool enter = keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter;
  if (!enter || (keyEvent->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  if (button->isEnabled() && !keyEvent->isAutoRepeat()) button->click();
  return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
  Guard([&] { FormClose(this); });
  // Reached only when the process did not end (a failed save, or a shell that
  // does not exit): the window stays.
  event->ignore();
}

}  // namespace vaporin::ui
