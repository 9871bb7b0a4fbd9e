// The total pressure in the settings panel: a value field and the list of its
// units (kPa, hPa, mmHg, psi, inHg, or an altitude in metres, in feet under
// the inch-pound system). It shows the entry in
// force in the unit chosen, and takes a typed one when the field is left or
// Enter is pressed. The window decides what a new pressure changes.
#pragma once

#include <functional>

#include <QString>

#include "engine/total_pressure.h"
#include "platform/message_box.h"
#include "ui/number_style.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace vaporin::ui {

class PressurePanel {
 public:
  // Fills `box` with the field and the unit list, showing 760 mmHg.
  PressurePanel(QGroupBox& box, const NumberStyle& numbers, platform::MessageBoxSeam& boxes);

  QLineEdit* ValueField() const { return value_; }
  QComboBox* UnitList() const { return unit_; }

  // The entry in force, as it was entered.
  const PressureEntry& Entry() const { return entry_; }
  // Puts `entry` in force: its unit is chosen when the list offers it.
  void Set(const PressureEntry& entry);
  // Shows the entry in force in the unit chosen.
  void ShowValue();
  // The altitude's unit, the tooltip and the value for the window's unit
  // system, after it changed.
  void FollowUnitSystem();
  // The typed text, when it was changed: handed to `apply`, and said to be
  // out of range (the entry in force shown again) when it is no number or
  // `apply` refuses it.
  void TakeTyped(const std::function<bool(const PressureEntry&)>& apply);

 private:
  QWidget& owner_;
  const NumberStyle& numbers_;
  platform::MessageBoxSeam& boxes_;
  QLineEdit* value_;
  QComboBox* unit_;
  PressureEntry entry_{};
};

// The input panel's caption: the standard one at 760 mmHg, otherwise naming
// the pressure in force in the unit system's unit.
QString InputPanelCaption(const PressureEntry& entry, const NumberStyle& numbers);

}  // namespace vaporin::ui
