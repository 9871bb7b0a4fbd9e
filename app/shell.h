// The application's side of the window: settings restore at creation, save
// before the end, and the end of the process.
#pragma once

#include <functional>
#include <memory>

#include "form_shell.h"
#include "message_box.h"
#include "settings_restore.h"
#include "settings_save.h"
#include "settings_store.h"

class QWidget;

namespace vaporin::app {

class AppShell final : public FormShell {
 public:
  // Makes a fresh store object for each access.
  using StoreFactory =
      std::function<std::unique_ptr<platform::SettingsStore>()>;
  // Ends the process with a status; the real one does not return.
  using ProcessEnd = std::function<void(int status)>;

  AppShell(platform::MessageBoxSeam& boxes, StoreFactory stores,
           ProcessEnd end);

  void RestoreSettings(TForm1& form) override;
  // A failed save is shown by the error display, and the process then ends
  // with status 1 all the same, so that the window can always be closed.
  // It does not throw.
  void SaveSettings(TForm1& form) override;
  void EndProcess(int status) override;

  // The same, on the window's parts.
  void Restore(RestoreTarget& window);
  void Save(const WindowSettings& settings, QWidget* parent);

 private:
  platform::MessageBoxSeam& boxes_;
  StoreFactory stores_;
  ProcessEnd end_;
};

// The real end of the process: the run time's exit, which flushes the C
// streams and runs the exit-time clean-up but no destructors of locals.
[[noreturn]] void ExitProcess(int status);

}  // namespace vaporin::app
