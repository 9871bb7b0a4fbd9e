// The settings panel behind SET: the unit system, "stay on top" and the total
// pressure lie beneath the input panel, which SET hides and shows again. The
// command buttons are out of use while the settings are up and get back the
// state they had.
#pragma once

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QWidget;

namespace vaporin::ui {

class SettingsPanel {
 public:
  // `commands` are the buttons held out of use while the settings are up
  // (calculate, clear, copy).
  SettingsPanel(QWidget& window, QGroupBox& inputPanel, std::array<QPushButton*, 3> commands,
                QCheckBox& stayOnTop)
      : window_(window), inputPanel_(inputPanel), commands_(commands), stayOnTop_(stayOnTop) {}

  bool InputPanelShown() const;
  // Hides the input panel (the settings come up) or shows it again.
  void Swap();

  // The "stay on top" box, and the window style it stands for.
  bool StaysOnTop() const;
  void KeepOnTop();
  // Applies the box's state to the window style.
  void ApplyStayOnTop();
  // Keeps the window above others while on; the window stays shown where
  // it is.
  void SetStayOnTop(bool on);

 private:
  QWidget& window_;
  QGroupBox& inputPanel_;
  std::array<QPushButton*, 3> commands_;
  std::array<bool, 3> usable_{};
  QCheckBox& stayOnTop_;
};

}  // namespace vaporin::ui
