#include "shell.h"

#include <cstdlib>
#include <exception>

#include "error_display.h"
#include "form_window.h"
#include "main_window.h"

namespace vaporin::app {

AppShell::AppShell(platform::MessageBoxSeam& boxes, StoreFactory stores,
                   ProcessEnd end)
    : boxes_(boxes), stores_(std::move(stores)), end_(std::move(end)) {}

void AppShell::RestoreSettings(TForm1& form) {
  FormWindow window(form);
  Restore(window);
}

void AppShell::SaveSettings(TForm1& form) {
  Save(CurrentSettings(form), &form);
}

void AppShell::EndProcess(int status) { end_(status); }

void AppShell::Restore(RestoreTarget& window) {
  const std::unique_ptr<platform::SettingsStore> store = stores_();
  app::RestoreSettings(*store, window);
}

void AppShell::Save(const WindowSettings& settings, QWidget* parent) {
  bool saved = false;
  platform::Guarded(boxes_, parent, [&] {
    const std::unique_ptr<platform::SettingsStore> store = stores_();
    app::SaveSettings(*store, settings);
    saved = true;
  });
  // The error has been shown; a window whose settings cannot be saved must
  // still close, so the end comes here rather than never.
  if (!saved) end_(1);
}

void ExitProcess(int status) { std::exit(status); }

}  // namespace vaporin::app
