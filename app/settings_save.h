// Persists the window's position and the two user settings in the store.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/total_pressure.h"
#include "platform/settings_store.h"

namespace vaporin::app {

// The six values, as they are written: outer edges and outer size in screen
// pixels, the unit system's item index, and the stay-on-top tick.
struct WindowSettings {
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t unitIndex = 0;
  bool stayTop = false;
  // The language picked this session (1 Japanese, 2 English); a file keeps
  // an earlier choice when none was picked.
  std::optional<std::int32_t> language;
};

// Opens (creating) the key, writes the six values in their fixed order and
// closes the store, which writes it out and checks it. Throws
// platform::SettingsError when the settings could not be saved.
// `pressure`, the total pressure as entered, is written last when set (in
// whole pascals, then the entry itself; pressure_setting.h): a file that
// never had it gains it only when a pressure other than 760 mmHg is chosen.
void PersistSettings(platform::SettingsStore& store, const WindowSettings& s,
                     const std::optional<PressureEntry>& pressure = std::nullopt);

}  // namespace vaporin::app
