#include "ui/credit_label.h"
#include "platform/words.h"

#include <QMouseEvent>

namespace vaporin::ui {

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) emit clicked();
}

void OfferHomePage(QWidget& window, platform::MessageBoxSeam& boxes, platform::UrlOpenerSeam& urls) {
  const auto answer = boxes.Show(
      &window, platform::QTr("Visit the home page?"), platform::QTr("Vaporin message"),
      platform::MessageIcon::None, platform::MessageButtons::OkCancel);
  if (answer != platform::MessageAnswer::Ok) return;
  const QString address = QString::fromLatin1(kHomePageAddress);
  if (!urls.Open(address)) {
    boxes.Show(
        &window,
        platform::QTr("Could not open a browser.\nPlease open this address:\n") + address,
        platform::QTr("Vaporin message"), platform::MessageIcon::Information,
        platform::MessageButtons::Ok);
  }
}

}  // namespace vaporin::ui
