// A label that reports a click of the left mouse button: one layer of the
// embossed credit line.
#pragma once

#include <QLabel>

namespace vaporin::ui {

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
