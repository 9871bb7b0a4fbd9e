#include "ui/settings_panel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QWindow>

namespace vaporin::ui {

bool SettingsPanel::InputPanelShown() const { return !inputPanel_.isHidden(); }

void SettingsPanel::Swap() {
  if (InputPanelShown()) {
    for (std::size_t i = 0; i < commands_.size(); ++i) usable_[i] = commands_[i]->isEnabled();
    for (QPushButton* command : commands_) command->setEnabled(false);
    inputPanel_.hide();
  } else {
    inputPanel_.show();
    for (std::size_t i = 0; i < commands_.size(); ++i)
      if (usable_[i]) commands_[i]->setEnabled(true);
  }
}

bool SettingsPanel::StaysOnTop() const { return stayOnTop_.isChecked(); }

void SettingsPanel::KeepOnTop() {
  // Ticking the box applies the style already; setting it once more is
  // harmless.
  stayOnTop_.setChecked(true);
  SetStayOnTop(true);
}

void SettingsPanel::ApplyStayOnTop() { SetStayOnTop(stayOnTop_.isChecked()); }

void SettingsPanel::SetStayOnTop(bool on) {
  if (window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  Qt::WindowFlags flags = window_.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  if (QWindow* native = window_.windowHandle()) {
    // Changed on the window in place: setting a widget's window flags makes a
    // new native window, which hides it and leaves it without the keyboard.
    window_.overrideWindowFlags(flags);
    native->setFlags(flags);
  } else {
    window_.setWindowFlags(flags);
  }
}

}  // namespace vaporin::ui
