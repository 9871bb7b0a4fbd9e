// Puts the window back where the user left it, in the unit system and the
// stay-on-top state of the last run. Runs once, before the window is shown.
#pragma once

#include "settings_store.h"

namespace vaporin::app {

// The parts of the window that the restore reads and sets.
class RestoreTarget {
 public:
  virtual ~RestoreTarget() = default;
  // Full size of the primary screen in pixels (not the work area, not the
  // whole desktop of several screens).
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // The window's own outer size.
  virtual int OuterWidth() const = 0;
  virtual int OuterHeight() const = 0;
  // The window's outer top and left edge in screen pixels.
  virtual void SetTop(int top) = 0;
  virtual void SetLeft(int left) = 0;
  // Selects the unit system by its item index: 1 SI units, 0 conventional.
  virtual void SelectUnitSystem(int itemIndex) = 0;
  // Ticks the stay-on-top box and keeps the window above all others.
  virtual void KeepOnTop() = 0;
};

// Reads the stored position, unit system and stay-on-top choice from `store`
// into `window`. A missing store centres the window; a failing read ends its
// part of the restore silently, keeping what was set before. Never reports.
void RestoreSettings(platform::SettingsStore& store, RestoreTarget& window);

}  // namespace vaporin::app
