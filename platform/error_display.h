// The application's error display: every handler entry point runs inside
// Guarded, so no exception reaches Qt's event loop.
#pragma once

#include <exception>
#include <utility>

#include <QString>

#include "platform/message_box.h"

class QWidget;

namespace vaporin::platform {

// Caption of the error box and of other application-wide boxes.
inline const char kApplicationTitle[] = "Vaporin for Windows(R)";

// The text shown for an error: `message` with "." appended when its last
// character sorts after "." in byte order.
QString ErrorText(const QString& message);

// Shows `message` in an error box (error icon, OK) under kApplicationTitle.
void ShowError(MessageBoxSeam& boxes, QWidget* parent, const QString& message);

// Runs `action`; an exception that escapes it is shown by ShowError and goes
// no further.
template <typename Action>
void Guarded(MessageBoxSeam& boxes, QWidget* parent, Action&& action) noexcept {
  try {
    try {
      std::forward<Action>(action)();
    } catch (const std::exception& e) {
      ShowError(boxes, parent, QString::fromUtf8(e.what()));
    } catch (...) {
      ShowError(boxes, parent, QStringLiteral("Unknown error"));
    }
  } catch (...) {
    // Showing the error failed too; there is nothing left to report it with.
  }
}

}  // namespace vaporin::platform
