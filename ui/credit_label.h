// The embossed credit line: two labels that report a click of the left mouse
// button, and what a click on it offers (the maker's home page).
#pragma once

#include <QLabel>

#include "platform/desktop_seams.h"
#include "platform/message_box.h"

namespace vaporin::ui {

// The maker's home page, offered by a click on the credit line.
inline const char kHomePageAddress[] = "https://tessaro.example/vaporin/";

// Asks whether to open the home page and opens it; without a browser the
// user is given the address to open by hand.
void OfferHomePage(QWidget& window, platform::MessageBoxSeam& boxes, platform::UrlOpenerSeam& urls);

class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace vaporin::ui
