#include "ui/fields_and_keys.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "engine/enthalpy_units.h"
#include "engine/pair_code.h"
#include "engine/quantity_table.h"
#include "platform/error_display.h"
#include "ui/field_notes.h"
#include "ui/status_line.h"
#include "platform/words.h"

namespace vaporin::ui {
namespace {

// The focus moving with the window coming to the front or going behind
// another, or with a context menu opening or closing.
bool IsWindowOrMenuFocus(const QEvent* event) {
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

FieldsAndKeys::FieldsAndKeys(QWidget& window, std::array<QLineEdit*, 6> fields, Commands commands,
                             FieldNotes& notes, StatusLine& statusLine, const NumberStyle& numbers,
                             platform::MessageBoxSeam& boxes, Actions actions)
    : window_(window),
      fields_(fields),
      commands_(commands),
      notes_(notes),
      statusLine_(statusLine),
      numbers_(numbers),
      boxes_(boxes),
      actions_(std::move(actions)) {}

void FieldsAndKeys::Guard(const std::function<void()>& action) {
  platform::Guarded(boxes_, &window_, action);
}

QLineEdit* FieldsAndKeys::Field(int index) const {
  return index >= 0 && index < 6 ? fields_[index] : nullptr;
}

int FieldsAndKeys::Index(const QObject* object) const {
  for (int i = 0; i < 6; ++i)
    if (fields_[i] == object) return i;
  return -1;
}

bool FieldsAndKeys::AllFilled() const {
  for (QLineEdit* field : fields_)
    if (field->text().isEmpty()) return false;
  return true;
}

// The first two fields that hold numbers are the pair.
void FieldsAndKeys::Read(MoistAirState& record) {
  int count = 0;
  int first = -1;
  int second = -1;
  for (int index = 0; index < 6; ++index) {
    const QString text = fields_[index]->text();
    if (text.isEmpty()) continue;
    // The engine takes its own units (H in kcal/kg).
    const std::optional<double> read = numbers_.ReadEngine(record, index, text);
    if (!read) continue;
    const double value = *read;
    if (count == 0) {
      first = index;
      record.FirstValue = value;
    } else {
      second = index;
      record.SecondValue = value;
    }
    ++count;
  }
  numbersTyped_ = count;
  if (count < 3) statusLine_.Hide();
  if (count >= 3) {
    commands_.calculate->setEnabled(false);
    return;
  }
  record.PairCode = PairCodeOf(first, second);
  // The command buttons stay out of use while the settings panel is up.
  const bool usable = actions_.inputPanelShown();
  commands_.calculate->setEnabled(usable && count == 2);
  commands_.clear->setEnabled(usable && count >= 1);
}

void FieldsAndKeys::ConvertEntries(const MoistAirState& record, text::UnitSystem from) {
  for (int index = 0; index < 6; ++index) {
    if (text::UnitIn(from, index).plain == text::UnitIn(numbers_.system, index).plain) continue;
    QLineEdit* field = fields_[index];
    const std::optional<double> value = numbers_.ReadEngine(record, index, field->text(), from);
    if (!value) continue;
    field->setText(numbers_.Shown(record, index, *value));
    if (!field->hasFocus()) notes_.ShowFromStart(index);
  }
}

// Arrows move between controls; any other key on a full display (a modifier
// alone included) clears it first and then still reaches the field.
void FieldsAndKeys::KeyDown(QObject* field, int key) {
  if (key == Qt::Key_Up) {
    actions_.moveFocus(false, true);
    return;
  }
  if (key == Qt::Key_Down) {
    actions_.moveFocus(true, true);
    return;
  }
  if (AllFilled()) {
    actions_.clearAll();
    if (auto* widget = qobject_cast<QWidget*>(field)) widget->setFocus(Qt::OtherFocusReason);
  }
}

// Enter calculates when a pair is complete, is never typed into the field,
// and moves on once the result is shown.
void FieldsAndKeys::KeyPress(QChar& key) {
  if (key != QChar(u'\r')) return;
  key = QChar();
  const bool ontoButtons = !enterRepeated_;
  if (commands_.calculate->isEnabled()) {
    actions_.calculate([this, ontoButtons] { actions_.moveFocus(true, ontoButtons); });
    return;
  }
  // Exactly two values calculate; more are said so in the window, quietly.
  if (numbersTyped_ >= 3) statusLine_.ShowNote(platform::QTr(kTwoValuesOnly));
  actions_.moveFocus(true, ontoButtons);
}

void FieldsAndKeys::Entered(QObject* field) {
  auto* edit = qobject_cast<QLineEdit*>(field);
  if (edit == nullptr) return;
  if (edit->text().size() >= 2) {
    edit->selectAll();
    // Selected from the end back to the start, so that a text wider than the
    // field shows its sign and leading digits.
    if (TextIsCut(*edit)) edit->setSelection(edit->text().size(), -edit->text().size());
    toCopy_ = edit->text();
    commands_.copy->setEnabled(true);
  } else {
    commands_.copy->setEnabled(false);
  }
}

void FieldsAndKeys::Clear() {
  notes_.ClearAll();
  for (QLineEdit* field : fields_) field->setText(QString());
  commands_.copy->setEnabled(false);
}

bool FieldsAndKeys::EnterAfterField(QObject* field, QEvent* event) {
  redelivering_ = true;
  QCoreApplication::sendEvent(field, event);
  redelivering_ = false;
  Guard([&] { Entered(field); });
  return true;
}

bool FieldsAndKeys::Event(QObject* field, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* keyEvent = static_cast<QKeyEvent*>(event);
      const int key = keyEvent->key();
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
      Guard([&] { KeyDown(field, key); });
      if (key == Qt::Key_Up || key == Qt::Key_Down) return true;
      QChar typed;
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        typed = QChar(u'\r');
        MarkIfNotANumber(Index(field));
      } else if (!keyEvent->text().isEmpty()) {
        typed = keyEvent->text().front();
      }
      if (typed.isNull()) return false;
      bool done = false;
      enterRepeated_ = keyEvent->isAutoRepeat();
      Guard([&] {
        KeyPress(typed);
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
        Guard([&] { KeyDown(field, Qt::Key_unknown); });
      return false;
    case QEvent::FocusIn: {
      // The window coming back to the front, or a context menu closing,
      // returns the focus to the field that had it: that is no entry.
      if (IsWindowOrMenuFocus(event) || redelivering_) return false;
      // The field's own entry (its selection on Tab) first; the entry's
      // selection then stands.
      return EnterAfterField(field, event);
    }
    case QEvent::FocusOut: {
      // Likewise going to another window or a context menu is no leaving.
      if (!IsWindowOrMenuFocus(event)) Guard([&] { Left(Index(field)); });
      return false;
    }
    case QEvent::MouseButtonRelease: {
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || redelivering_)
        return false;
      // The field's own release handling may drop the selection; the click
      // selects after it.
      return EnterAfterField(field, event);
    }
    default:
      return false;
  }
}

void FieldsAndKeys::Left(int index) {
  notes_.ShowFromStart(index);
  MarkIfNotANumber(index);
}

void FieldsAndKeys::MarkIfNotANumber(int index) {
  if (index < 0) return;
  const QString text = fields_[index]->text();
  if (!text.isEmpty() && !numbers_.Read(text)) notes_.MarkNotANumber(index);
}

}  // namespace vaporin::ui
