// What the window needs from the application shell: the settings restore at
// creation, the save before the process ends, and the end of the process.
// The application implements it; tests record it.
#pragma once

namespace vaporin::ui {

class TForm1;

class FormShell {
 public:
  virtual ~FormShell() = default;
  // Restores position, unit system and stay-on-top into `form`; never throws.
  virtual void RestoreSettings(TForm1& form) = 0;
  // Writes the six settings of `form`; never throws. A save that fails is
  // the shell's to report (the real shell shows the error naming the file);
  // the window then ends the process all the same, so a window whose
  // settings cannot be written can still be closed. True when written.
  virtual bool SaveSettings(TForm1& form) = 0;
  // Ends the process with `status`. The real one does not return; a test's
  // one records the status and returns.
  virtual void EndProcess(int status) = 0;
};

}  // namespace vaporin::ui
