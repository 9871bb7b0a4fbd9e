#include "app/form_window.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>

#include "ui/main_window.h"

namespace vaporin::app {
namespace {

QSize PrimaryScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(0, 0);
}

}  // namespace

int FormWindow::ScreenWidth() const { return PrimaryScreenSize().width(); }
int FormWindow::ScreenHeight() const { return PrimaryScreenSize().height(); }
int FormWindow::OuterWidth() const { return form_.frameGeometry().width(); }
int FormWindow::OuterHeight() const { return form_.frameGeometry().height(); }

void FormWindow::SetTop(int top) { form_.move(form_.x(), top); }
void FormWindow::SetLeft(int left) { form_.move(left, form_.y()); }

void FormWindow::SelectUnitSystem(int itemIndex) {
  form_.SIMode = itemIndex == 1;
  form_.SI->SetItemIndex(itemIndex);
}

void FormWindow::KeepOnTop() {
  // Ticking the box runs DisTopClick, which sets the style already; setting
  // it once more is harmless.
  form_.DisTop->setChecked(true);
  form_.SetStayOnTop(true);
}

WindowSettings CurrentSettings(const ui::TForm1& form) {
  const QRect outer = form.frameGeometry();
  WindowSettings s;
  s.top = form.y();
  s.left = form.x();
  s.width = outer.width();
  s.height = outer.height();
  s.unitIndex = form.SI->ItemIndex();
  s.stayTop = form.DisTop->isChecked();
  return s;
}

}  // namespace vaporin::app
