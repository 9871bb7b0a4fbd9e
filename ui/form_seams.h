// The outside effects the window reaches through, bundled for its
// constructor. The application passes the real ones; tests pass recorders.
#pragma once

#include "platform/desktop_seams.h"
#include "platform/message_box.h"
#include "ui/form_shell.h"
#include "ui/solver_seam.h"

namespace vaporin::ui {

struct FormSeams {
  platform::MessageBoxSeam& boxes;
  platform::ClipboardSeam& clipboard;
  platform::UrlOpenerSeam& urls;
  FormShell& shell;
  SolverSeam& solver;
};

}  // namespace vaporin::ui
