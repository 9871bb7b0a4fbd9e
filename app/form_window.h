// The calculator window as the settings restore and save see it.
//
// Qt's top-level geometry: pos() and move() are the outer (frame) position,
// frameGeometry() the outer size. Before the first show the window manager
// has not framed the window yet, so the outer size is the client size then;
// that only shifts the first run's centring by half the frame.
#pragma once

#include <cstdint>
#include <optional>

#include "app/settings_restore.h"
#include "app/settings_save.h"

namespace vaporin::ui {
class TForm1;
}

namespace vaporin::app {

class FormWindow final : public RestoreTarget {
 public:
  explicit FormWindow(ui::TForm1& form) : form_(form) {}

  int ScreenWidth() const override;
  int ScreenHeight() const override;
  int OuterWidth() const override;
  int OuterHeight() const override;
  void SetTop(int top) override;
  void SetLeft(int left) override;
  void SelectUnitSystem(int itemIndex) override;
  void KeepOnTop() override;
  void SetTotalPressure(const PressureEntry& entry) override;

 private:
  ui::TForm1& form_;
};

// The six values to save from the window as it is now.
WindowSettings CurrentSettings(const ui::TForm1& form);
// The total pressure to save, as entered: when it is not 760 mmHg, or when
// the file held it already.
std::optional<PressureEntry> PressureToSave(const ui::TForm1& form);

}  // namespace vaporin::app
