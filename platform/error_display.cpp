#include "platform/error_display.h"

#include "text/error_text.h"

namespace vaporin::platform {

QString ErrorText(const QString& message) {
  return QString::fromStdString(text::ErrorText(message.toStdString()));
}

void ShowError(MessageBoxSeam& boxes, QWidget* parent, const QString& message) {
  boxes.Show(parent, ErrorText(message), QString::fromUtf8(kApplicationTitle), MessageIcon::Error,
             MessageButtons::Ok);
}

}  // namespace vaporin::platform
