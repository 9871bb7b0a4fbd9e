#include "tests/ui/window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace vaporin::testing_support {

void WindowTest::SetUp() {}

void WindowTest::TearDown() {
  solver.Release();
  form.reset();
}

void WindowTest::Open(const QString& decimalSeparator) {
  form = std::make_unique<ui::TForm1>(ui::FormSeams{boxes, clipboard, urls, shell, solver});
  form->SetDecimalSeparator(decimalSeparator);
  form->FormCreate(form.get());
  controls = FormControls(*form);
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  controls.DB->setFocus(Qt::OtherFocusReason);
}

QWidget* WindowTest::Focused() const { return QApplication::focusWidget(); }

void WindowTest::Type(const QString& keys) {
  QTest::keyClicks(Focused(), keys);
  Settle();
}

void WindowTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(Focused(), key, modifiers);
  Settle();
}

void WindowTest::Click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  Settle();
}

void WindowTest::Settle() {
  if (form == nullptr || solver.Held()) return;
  ASSERT_TRUE(QTest::qWaitFor([this] { return !form->Calculating(); }, 10000));
}

QStringList WindowTest::Texts() const {
  QStringList texts;
  for (const QLineEdit* field :
       {controls.DB, controls.RH, controls.X, controls.H, controls.WB, controls.V})
    texts << field->text();
  return texts;
}

void WindowTest::SetTexts(const QStringList& texts) {
  QLineEdit* const fields[] = {controls.DB, controls.RH, controls.X,
                               controls.H,  controls.WB, controls.V};
  for (int i = 0; i < 6; ++i) fields[i]->setText(texts.value(i));
}

void WindowTest::CalculateRoomAir() {
  controls.DB->setFocus(Qt::OtherFocusReason);
  Type(QStringLiteral("25"));
  Press(Qt::Key_Tab);
  Type(QStringLiteral("50"));
  Press(Qt::Key_Return);
}

}  // namespace vaporin::testing_support
