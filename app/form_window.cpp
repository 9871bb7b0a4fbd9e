#include "app/form_window.h"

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

void FormWindow::SelectUnitSystem(int itemIndex) { form_.SelectUnitSystem(itemIndex); }

void FormWindow::KeepOnTop() { form_.KeepOnTop(); }

void FormWindow::SetTotalPressure(const PressureEntry& entry) {
  form_.PressureFromFile = true;
  form_.SetPressure(entry);
}

WindowSettings CurrentSettings(const ui::TForm1& form) {
  const QRect outer = form.frameGeometry();
  WindowSettings s;
  s.top = form.y();
  s.left = form.x();
  s.width = outer.width();
  s.height = outer.height();
  s.unitIndex = form.UnitSystemIndex();
  s.stayTop = form.StaysOnTop();
  s.language = form.ChosenLanguage();
  return s;
}

std::optional<PressureEntry> PressureToSave(const ui::TForm1& form) {
  if (TotalPressureOf(form.Pressure()) != kStdAtmMmHg || form.PressureFromFile)
    return form.Pressure();
  return std::nullopt;
}

}  // namespace vaporin::app
