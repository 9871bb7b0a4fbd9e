#include "app/settings_save.h"

#include "app/settings_key.h"

namespace vaporin::app {

void PersistSettings(platform::SettingsStore& store, const WindowSettings& s,
                     std::optional<std::int32_t> pressurePa) {
  // The open creates the store on the first save; a failure to open shows up
  // as a failing write or close below.
  store.OpenKey(kSettingsKey, true);
  store.WriteInteger(kTopValue, s.top);
  store.WriteInteger(kLeftValue, s.left);
  store.WriteInteger(kWidthValue, s.width);
  store.WriteInteger(kHeightValue, s.height);
  store.WriteInteger(kUnitValue, s.unitIndex);
  store.WriteBool(kStayTopValue, s.stayTop);
  if (pressurePa) store.WriteInteger(kPressureValue, *pressurePa);
  store.Close();
}

}  // namespace vaporin::app
