// The six fields' keys, input method, focus and clicks. A key first goes to
// the key-down handler; a key that makes a character (Enter included) then to
// the key-press handler, which may consume it. Tab is left to focus movement.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/number_text.h"
#include "ui/field_notes.h"
#include "ui/main_window.h"

namespace vaporin::ui {
namespace {

// The focus moving with the window coming to the front or going behind
// another, or with a context menu opening or closing.
bool IsWindowOrMenuFocus(const QEvent* event) {
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

bool TForm1::EnterAfterField(QObject* field, QEvent* event) {
  redelivering_ = true;
  QCoreApplication::sendEvent(field, event);
  redelivering_ = false;
  Guard([&] { DBEnter(field); });
  return true;
}

bool TForm1::FieldEvent(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* keyEvent = static_cast<QKeyEvent*>(event);
      const int key = keyEvent->key();
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
      Guard([&] { DBKeyDown(watched, key); });
      if (key == Qt::Key_Up || key == Qt::Key_Down) return true;
      QChar typed;
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        typed = QChar(u'\r');
        MarkIfNotANumber(FieldIndex(watched));
      } else if (!keyEvent->text().isEmpty()) {
        typed = keyEvent->text().front();
      }
      if (typed.isNull()) return false;
      bool done = false;
      enterRepeated_ = keyEvent->isAutoRepeat();
      Guard([&] {
        DBKeyPress(watched, typed);
        done = true;
      });
      enterRepeated_ = false;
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
      if (IsWindowOrMenuFocus(event) || redelivering_) return false;
      // The field's own entry (its selection on Tab) first; the entry
      // handler's selection then stands.
      return EnterAfterField(watched, event);
    }
    case QEvent::FocusOut: {
      // Likewise going to another window or a context menu is no leaving.
      if (!IsWindowOrMenuFocus(event)) Guard([&] { FieldLeft(FieldIndex(watched)); });
      return false;
    }
    case QEvent::MouseButtonRelease: {
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || redelivering_)
        return false;
      // The field's own release handling may drop the selection; the click
      // selects after it.
      return EnterAfterField(watched, event);
    }
    default:
      return false;
  }
}

void TForm1::FieldLeft(int index) {
  notes_->ShowFromStart(index);
  MarkIfNotANumber(index);
}

void TForm1::MarkIfNotANumber(int index) {
  if (index < 0) return;
  const QString text = Field(index)->text();
  if (!text.isEmpty() && !platform::ReadNumber(text, decimalSeparator_))
    notes_->MarkNotANumber(index);
}

}  // namespace vaporin::ui
