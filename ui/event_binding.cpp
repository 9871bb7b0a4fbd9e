// Binds the controls' signals and events to the handlers, each run under the
// error display.
#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "error_display.h"
#include "main_window.h"

namespace vaporin {

void TForm1::Guard(const std::function<void()>& action) {
  platform::Guarded(seams_.boxes, this, action);
}

void TForm1::BindEvents() {
  for (int i = 0; i < 6; ++i) {
    QLineEdit* field = Field(i);
    connect(field, &QLineEdit::textChanged, this,
            [this, field] { Guard([&] { DBChange(field); }); });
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

  SI->onClick = [this] { Guard([&] { SIClick(SI); }); };
  SI->onEnter = [this] { Guard([&] { SIEnter(SI); }); };
  connect(DisTop, &QCheckBox::toggled, this,
          [this] { Guard([&] { DisTopClick(DisTop); }); });
  for (ClickableLabel* layer : {tessaro_b, tessaro_f}) {
    connect(layer, &ClickableLabel::clicked, this,
            [this, layer] { Guard([&] { tessaro_bClick(layer); }); });
  }
}

// The six fields' keys, focus entry and clicks. A key first goes to the
// key-down handler; a key that makes a character (Enter included) then to the
// key-press handler, which may consume it. Tab is left to focus movement.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (auto* button = qobject_cast<QPushButton*>(watched)) {
    // Enter presses the focused button, as Space does.
    if (event->type() != QEvent::KeyPress) return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const bool enter = keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter;
    if (!enter || (keyEvent->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
      return false;
    if (button->isEnabled()) button->click();
    return true;
  }
  if (!IsField(watched)) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* keyEvent = static_cast<QKeyEvent*>(event);
      const int key = keyEvent->key();
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
      Guard([&] { DBKeyDown(watched, key); });
      if (key == Qt::Key_Up || key == Qt::Key_Down) return true;
      QChar typed;
      if (key == Qt::Key_Return || key == Qt::Key_Enter)
        typed = QChar(u'\r');
      else if (!keyEvent->text().isEmpty())
        typed = keyEvent->text().front();
      if (typed.isNull()) return false;
      bool done = false;
      Guard([&] {
        DBKeyPress(watched, typed);
        done = true;
      });
      // A consumed key goes no further; so does Enter, which a field would
      // otherwise pass up to the window.
      return done && typed.isNull();
    }
    case QEvent::InputMethod:
      // Text from an input method is a key like any other for the clearing.
      if (!static_cast<QInputMethodEvent*>(event)->commitString().isEmpty() ||
          !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty())
        Guard([&] { DBKeyDown(watched, Qt::Key_unknown); });
      return false;
    case QEvent::FocusIn: {
      // The window coming back to the front, or a context menu closing,
      // returns the focus to the field that had it: that is no entry.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        Guard([&] { DBEnter(watched); });
      return false;
    }
    case QEvent::MouseButtonRelease: {
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || inRelease_)
        return false;
      // The field's own release handling may drop the selection; the click
      // selects after it.
      inRelease_ = true;
      QCoreApplication::sendEvent(watched, event);
      inRelease_ = false;
      Guard([&] { DBEnter(watched); });
      return true;
    }
    default:
      return false;
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  Guard([&] { FormClose(this); });
  // Reached only when the process did not end (a failed save, or a shell that
  // does not exit): the window stays.
  event->ignore();
}

}  // namespace vaporin
