#include "app/settings_save.h"

#include "app/pressure_setting.h"
#include "app/settings_key.h"
#include "platform/window_language.h"

namespace vaporin::app {

void PersistSettings(platform::SettingsStore& store, const WindowSettings& s,
                     const std::optional<PressureEntry>& pressure) {
  // The open creates the store on the first save; a failure to open shows up
  // as a failing write or close below.
  store.OpenKey(kSettingsKey, true);
  store.WriteInteger(kTopValue, s.top);
  store.WriteInteger(kLeftValue, s.left);
  store.WriteInteger(kWidthValue, s.width);
  store.WriteInteger(kHeightValue, s.height);
  store.WriteInteger(kUnitValue, s.unitIndex);
  store.WriteBool(kStayTopValue, s.stayTop);
  if (s.language) store.WriteInteger(platform::kLanguageValue, *s.language);
  if (pressure) {
    const StoredPressure stored = StoredPressureOf(*pressure);
    store.WriteInteger(kPressureValue, stored.pascals);
    store.WriteInteger(kPressureDigitsValue, stored.digits);
    store.WriteInteger(kPressureDecimalsValue, stored.decimals);
    store.WriteInteger(kPressureUnitValue, stored.unit);
  }
  store.Close();
}

}  // namespace vaporin::app
