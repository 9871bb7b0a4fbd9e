// The six fields of the state of moist air (DB, RH, X, H, WB, V) and the
// keys typed into them. Reading the fields gives the entered pair: the first
// two that hold numbers. A key first goes to the key-down step (arrows move
// the focus; any other key on a full display clears it first), a key that
// makes a character (Enter included) then to the key-press step, where Enter
// calculates a complete pair and moves on. Entering a field with two or more
// characters selects them and offers them for copying.
#pragma once

#include <array>
#include <functional>

#include <QChar>
#include <QString>

#include "engine/moist_air.h"
#include "platform/message_box.h"
#include "ui/number_style.h"

class QEvent;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace vaporin::ui {

class FieldNotes;
class StatusLine;

class FieldsAndKeys {
 public:
  // The buttons the fields decide the use of.
  struct Commands {
    QPushButton* calculate;
    QPushButton* clear;
    QPushButton* copy;
  };
  // What the window does on the fields' behalf.
  struct Actions {
    // The all-clear, as its button does.
    std::function<void()> clearAll;
    // Calculates the recorded pair; `then` runs once the result is shown.
    std::function<void(std::function<void()> then)> calculate;
    // Moves the focus along the tab order; fields only unless `ontoButtons`.
    std::function<void(bool forward, bool ontoButtons)> moveFocus;
    // Whether the input panel is up (the command buttons are in use).
    std::function<bool()> inputPanelShown;
  };

  FieldsAndKeys(QWidget& window, std::array<QLineEdit*, 6> fields, Commands commands,
                FieldNotes& notes, StatusLine& statusLine, const NumberStyle& numbers,
                platform::MessageBoxSeam& boxes, Actions actions);

  QLineEdit* Field(int index) const;
  // The field's index in the quantity table, or -1 for no field.
  int Index(const QObject* object) const;
  bool AllFilled() const;

  // Reads the six fields into `record`'s entered pair (H in kcal/kg) and
  // puts calculate and clear in use as the count of numbers allows.
  void Read(MoistAirState& record);
  // The entries typed in `from` converted into the unit system now in
  // force, each that holds a number and whose unit changes.
  void ConvertEntries(const MoistAirState& record, text::UnitSystem from);

  // Key is a Qt::Key code; it is never consumed.
  void KeyDown(QObject* field, int key);
  // Key is the character typed ('\r' for Enter); set to QChar() to consume.
  void KeyPress(QChar& key);
  // The field entered or clicked: its text selected and offered for copying.
  void Entered(QObject* field);
  // Empties the six fields and their marks; nothing is offered for copying.
  void Clear();
  // The text the copy button puts on the clipboard: the last field entered
  // with two or more characters.
  const QString& TextToCopy() const { return toCopy_; }

  // A field's keys, input method, focus and clicks; true when consumed.
  bool Event(QObject* field, QEvent* event);

 private:
  // Hands `event` to the field itself, then enters it; the event is consumed.
  bool EnterAfterField(QObject* field, QEvent* event);
  // A field left by the focus: shown from its start, marked when its text is
  // no number.
  void Left(int index);
  void MarkIfNotANumber(int index);
  void Guard(const std::function<void()>& action);

  QWidget& window_;
  std::array<QLineEdit*, 6> fields_;
  Commands commands_;
  FieldNotes& notes_;
  StatusLine& statusLine_;
  const NumberStyle& numbers_;
  platform::MessageBoxSeam& boxes_;
  Actions actions_;
  QString toCopy_;
  // How many fields held a number at the last reading.
  int numbersTyped_ = 0;
  // Set while an event is handed to the field itself.
  bool redelivering_ = false;
  // Set while an auto-repeated Enter is handled: it moves on between the
  // fields only, so a held key never reaches a button.
  bool enterRepeated_ = false;
};

}  // namespace vaporin::ui
