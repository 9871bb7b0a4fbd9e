// Puts the window back where the user left it, in the unit system and the
// stay-on-top state of the last run, in two steps: loading reads the store,
// applying sets the window. Runs once, before the window is shown.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/total_pressure.h"
#include "platform/settings_store.h"

namespace vaporin::app {

// The parts of the window that applying the settings reads and sets.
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
  // Sets the total pressure as it was entered; one outside the supported
  // range is ignored.
  virtual void SetTotalPressure(const PressureEntry& /*entry*/) {}
};

// The stored outer edges and size of the window, in screen pixels.
struct StoredPlace {
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// What a store held, as far as it could be read.
struct StoredSettings {
  // The key exists; false on the first run.
  bool found = false;
  // Absent when any of the four values failed to read.
  std::optional<StoredPlace> place;
  // The unit system's stored item index; read only after a place was.
  std::int32_t unitIndex = 0;
  bool stayTop = false;
  // The stored total pressure as it was entered, when the file has it (an
  // older file's pascals as that many pascals).
  std::optional<PressureEntry> pressure;
};

// Reads Top, Left, Width, Height, SI and StayTop from `store`, in this order.
// A failing read of the place ends that part (SI is then not read); a failing
// read of StayTop leaves it off. Never reports, never writes.
StoredSettings LoadSettings(platform::SettingsStore& store);

// Sets `window` from `stored`: the first run centres it; a stored place is
// clamped onto the primary screen; SI 1 selects SI units, anything else the
// conventional ones; StayTop keeps the window on top.
void ApplySettings(const StoredSettings& stored, RestoreTarget& window);

}  // namespace vaporin::app
