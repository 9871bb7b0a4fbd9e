// The application's side of the window: the settings restore at creation,
// the save before the end, and the end of the process.
#pragma once

#include <functional>
#include <memory>

#include "platform/message_box.h"
#include "platform/settings_store.h"
#include "ui/form_shell.h"

namespace vaporin::app {

class AppShell final : public ui::FormShell {
 public:
  // Makes a fresh store object for each access.
  using StoreFactory = std::function<std::unique_ptr<platform::SettingsStore>()>;
  // Ends the process with a status; the real one does not return.
  using ProcessEnd = std::function<void(int status)>;

  AppShell(platform::MessageBoxSeam& boxes, StoreFactory stores, ProcessEnd end);

  // Loads the stored settings and applies them to `form`.
  void RestoreSettings(ui::TForm1& form) override;
  // Persists the six values of `form`. This is where a failed save is
  // handled: the error display shows it, naming the file, and the call
  // returns normally, so the window ends the process as after any save and
  // can always be closed. Never throws.
  bool SaveSettings(ui::TForm1& form) override;
  // Ends the process with `status`, or with 0 once the desktop session has
  // asked the program to end (a signal that came while a box was open).
  void EndProcess(int status) override;

 private:
  platform::MessageBoxSeam& boxes_;
  StoreFactory stores_;
  ProcessEnd end_;
};

// The real end of the process: the run time's exit, which flushes the C
// streams and runs the exit-time clean-up but no destructors of locals.
[[noreturn]] void ExitProcess(int status);

}  // namespace vaporin::app
