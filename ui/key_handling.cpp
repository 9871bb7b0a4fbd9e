// Keyboard in the fields, the all-clear, and the clipboard copy.
#include <QLineEdit>
#include <QPushButton>

#include "ui/field_notes.h"
#include "ui/main_window.h"
#include "ui/status_line.h"
#include "platform/words.h"

namespace vaporin::ui {

// Arrows move between controls; any other key on a full display (a modifier
// alone included) clears it first and then still reaches the field.
void TForm1::DBKeyDown(QObject* Sender, int Key) {
  if (Key == Qt::Key_Up) {
    MoveFocus(false);
    return;
  }
  if (Key == Qt::Key_Down) {
    MoveFocus(true);
    return;
  }
  if (AllFieldsFilled()) {
    ACClick(this);
    if (auto* field = qobject_cast<QWidget*>(Sender)) field->setFocus(Qt::OtherFocusReason);
  }
}

// Enter calculates when a pair is complete, is never typed into the field,
// and moves on once the result is shown.
void TForm1::DBKeyPress(QObject* /*Sender*/, QChar& Key) {
  if (Key != QChar(u'\r')) return;
  Key = QChar();
  const bool ontoButtons = !enterRepeated_;
  if (CAL->isEnabled()) {
    StartCalculation([this, ontoButtons] { MoveFocus(true, ontoButtons); });
    return;
  }
  // Exactly two values calculate; more are said so in the window, quietly.
  if (numbersTyped_ >= 3) statusLine_->ShowNote(platform::QTr(kTwoValuesOnly));
  MoveFocus(true, ontoButtons);
}

// While a calculation runs, AC cancels it and leaves the fields as typed.
void TForm1::ACClick(QObject* /*Sender*/) {
  if (Calculating()) {
    CancelCalculation();
    return;
  }
  notes_->ClearAll();
  for (int index = 0; index < 6; ++index) Field(index)->setText(QString());
  CB->setEnabled(false);
  haveResult_ = false;
  shown_.reset();
  UpdateDetails();
  DB->setFocus(Qt::OtherFocusReason);
}

// Entering or clicking a field with two or more characters selects them all
// and offers them for copying.
void TForm1::DBEnter(QObject* Sender) {
  auto* field = qobject_cast<QLineEdit*>(Sender);
  if (field == nullptr) return;
  if (field->text().size() >= 2) {
    field->selectAll();
    // Selected from the end back to the start, so that a text wider than the
    // field shows its sign and leading digits.
    if (TextIsCut(*field)) field->setSelection(field->text().size(), -field->text().size());
    ClipText = field->text();
    CB->setEnabled(true);
  } else {
    CB->setEnabled(false);
  }
}

void TForm1::SIEnter(QObject* /*Sender*/) { CB->setEnabled(false); }

void TForm1::CBClick(QObject* /*Sender*/) { seams_.clipboard.SetText(ClipText); }

}  // namespace vaporin::ui
