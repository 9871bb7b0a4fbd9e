#include "form_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace vaporin::testing_support {

void FormTest::SetUp() {}

void FormTest::TearDown() { form.reset(); }

void FormTest::Open(const QString& decimalSeparator) {
  form = std::make_unique<TForm1>(FormSeams{boxes, clipboard, urls, shell});
  form->SetDecimalSeparator(decimalSeparator);
  form->FormCreate(form.get());
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->DB->setFocus(Qt::OtherFocusReason);
}

QWidget* FormTest::Focused() const { return QApplication::focusWidget(); }

void FormTest::Type(const QString& keys) { QTest::keyClicks(Focused(), keys); }

void FormTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(Focused(), key, modifiers);
}

void FormTest::Click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QStringList FormTest::Texts() const {
  QStringList texts;
  for (const QLineEdit* field : {form->DB, form->RH, form->X, form->H, form->WB, form->V})
    texts << field->text();
  return texts;
}

void FormTest::SetTexts(const QStringList& texts) {
  QLineEdit* const fields[] = {form->DB, form->RH, form->X, form->H, form->WB, form->V};
  for (int i = 0; i < 6; ++i) fields[i]->setText(texts.value(i));
}

void FormTest::CalculateRoomAir() {
  form->DB->setFocus(Qt::OtherFocusReason);
  Type(QStringLiteral("25"));
  Press(Qt::Key_Tab);
  Type(QStringLiteral("50"));
  Press(Qt::Key_Return);
}

}  // namespace vaporin::testing_support
