#include "app/shell.h"

#include <cstdlib>

#include "app/form_window.h"
#include "app/session_signals.h"
#include "app/settings_restore.h"
#include "app/settings_save.h"
#include "platform/error_display.h"
#include "ui/main_window.h"

namespace vaporin::app {

AppShell::AppShell(platform::MessageBoxSeam& boxes, StoreFactory stores, ProcessEnd end)
    : boxes_(boxes), stores_(std::move(stores)), end_(std::move(end)) {}

void AppShell::RestoreSettings(ui::TForm1& form) {
  StoredSettings stored;
  {
    const std::unique_ptr<platform::SettingsStore> store = stores_();
    stored = LoadSettings(*store);
  }
  FormWindow window(form);
  ApplySettings(stored, window);
}

bool AppShell::SaveSettings(ui::TForm1& form) {
  const WindowSettings settings = CurrentSettings(form);
  const std::optional<PressureEntry> pressure = PressureToSave(form);
  bool saved = false;
  platform::Guarded(boxes_, &form, [&] {
    const std::unique_ptr<platform::SettingsStore> store = stores_();
    PersistSettings(*store, settings, pressure);
    saved = true;
  });
  return saved;
}

void AppShell::EndProcess(int status) { end_(SessionEnding() ? 0 : status); }

void ExitProcess(int status) { std::exit(status); }

}  // namespace vaporin::app
