#include "platform/error_display.h"

namespace vaporin::platform {

QString ErrorText(const QString& message) {
  // Every character beyond ASCII sorts after "." as well: in UTF-8 its last
  // byte is 0x80 or above.
  if (!message.isEmpty() && message.back() > QChar(u'.')) {
    return message + u'.';
  }
  return message;
}

void ShowError(MessageBoxSeam& boxes, QWidget* parent, const QString& message) {
  boxes.Show(parent, ErrorText(message), QString::fromUtf8(kApplicationTitle), MessageIcon::Error,
             MessageButtons::Ok);
}

}  // namespace vaporin::platform
