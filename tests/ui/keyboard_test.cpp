// Keys in the fields: type-over clearing, Enter, arrows, and what CB copies.
#include <QComboBox>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/ui/window_fixture.h"

namespace vaporin::testing_support {
namespace {

class Keyboard : public WindowTest {
 protected:
  void SetUp() override { Open(); }
};

const QStringList kFull = {"25.00", "50.00", "0.00987", "12.01", "17.88", "0.8580"};

TEST_F(Keyboard, DigitOnAFullDisplayStartsANewEntry) {
  SetTexts(kFull);
  form->X->setFocus(Qt::OtherFocusReason);
  Type(QStringLiteral("7"));
  EXPECT_EQ(Texts(), QStringList({"", "", "7", "", "", ""}));
  EXPECT_EQ(Focused(), form->X);
  EXPECT_TRUE(form->AC->isEnabled());
  EXPECT_FALSE(form->CAL->isEnabled());
  EXPECT_FALSE(form->CB->isEnabled());
}

TEST_F(Keyboard, InputMethodTextOnAFullDisplayStartsANewEntry) {
  SetTexts(kFull);
  form->X->setFocus(Qt::OtherFocusReason);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("5"));
  QCoreApplication::sendEvent(form->X, &commit);
  EXPECT_EQ(Texts(), QStringList({"", "", "5", "", "", ""}));
}

TEST_F(Keyboard, AnyKeyButTabClearsAFullDisplay) {
  const struct {
    Qt::Key key;
    bool clears;
  } cases[] = {{Qt::Key_Shift, true},     {Qt::Key_Control, true}, {Qt::Key_Delete, true},
               {Qt::Key_Backspace, true}, {Qt::Key_Left, true},    {Qt::Key_Right, true},
               {Qt::Key_Tab, false}};
  for (const auto& c : cases) {
    SetTexts(kFull);
    form->WB->setFocus(Qt::OtherFocusReason);
    Press(c.key);
    EXPECT_EQ(Texts(), c.clears ? QStringList(6, QString()) : kFull) << int(c.key);
    EXPECT_EQ(Focused(), c.clears ? form->WB : form->V) << int(c.key);
  }
}

TEST_F(Keyboard, FiveFieldsFullClearNothing) {
  QStringList five = kFull;
  five[2].clear();
  SetTexts(five);
  form->V->setFocus(Qt::OtherFocusReason);
  form->V->end(false);
  Type(QStringLiteral("1"));
  EXPECT_EQ(form->V->text(), QStringLiteral("0.85801"));
  EXPECT_EQ(form->DB->text(), QStringLiteral("25.00"));
}

TEST_F(Keyboard, EnterWithoutAPairInsertsNothingAndMovesOn) {
  Type(QStringLiteral("25"));
  Press(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(form->DB->text(), QStringLiteral("25"));
  EXPECT_EQ(Focused(), form->RH);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Keyboard, EnterOnAFullDisplayClearsAndMovesOn) {
  SetTexts(kFull);
  form->H->setFocus(Qt::OtherFocusReason);
  Press(Qt::Key_Return);
  EXPECT_EQ(Texts(), QStringList(6, QString()));
  EXPECT_EQ(Focused(), form->WB);
}

TEST_F(Keyboard, ArrowsWrapAndSkipWhatCannotTakeFocus) {
  // Up from DB wraps to SET: DisTop and SI lie under the input panel.
  Press(Qt::Key_Up);
  EXPECT_EQ(Focused(), form->Button1);
  form->V->setFocus(Qt::OtherFocusReason);
  // CAL, AC and CB are disabled.
  Press(Qt::Key_Down);
  EXPECT_EQ(Focused(), form->OFF);
  form->H->setFocus(Qt::OtherFocusReason);
  Press(Qt::Key_Up);
  EXPECT_EQ(Focused(), form->X);
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  EXPECT_EQ(Focused(), form->WB);
}

TEST_F(Keyboard, TabRunsThroughTheSettingsPanelWhenItIsShown) {
  Click(form->Button1);
  form->Button1->setFocus(Qt::OtherFocusReason);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), form->DisTop);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), form->PressureValue);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), static_cast<QWidget*>(form->PressureUnit));
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), form->SI->Button(0));
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), form->OFF);
  Press(Qt::Key_Backtab);
  EXPECT_EQ(Focused(), form->SI->Button(0));
  EXPECT_FALSE(form->CB->isEnabled());
}

TEST_F(Keyboard, CopiesTheTextAsItWasWhenEntered) {
  form->DB->setText(QStringLiteral("25"));
  form->V->setFocus(Qt::OtherFocusReason);
  form->DB->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(form->ClipText, QStringLiteral("25"));
  EXPECT_TRUE(form->CB->isEnabled());
  form->DB->end(false);
  Type(QStringLiteral("3"));
  EXPECT_EQ(form->DB->text(), QStringLiteral("253"));
  Click(form->CB);
  EXPECT_EQ(clipboard.texts, QStringList{QStringLiteral("25")});
}

TEST_F(Keyboard, ComingBackToTheWindowIsNoEntry) {
  Type(QStringLiteral("25"));
  ASSERT_FALSE(form->CB->isEnabled());
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  ASSERT_EQ(Focused(), form->DB);
  // The field never lost its place: nothing is selected, and typing goes on.
  EXPECT_FALSE(form->CB->isEnabled());
  EXPECT_TRUE(form->ClipText.isEmpty());
  Type(QStringLiteral("3"));
  EXPECT_EQ(form->DB->text(), QStringLiteral("253"));
}

TEST_F(Keyboard, EnterMovesOnWhileTheWindowIsInactive) {
  // Under X a modal box hands the activation back to the window only after
  // it has closed, so Enter moves on from a window that is not active yet.
  SetTexts({"", "", "", "12", "17"});
  form->WB->setFocus(Qt::OtherFocusReason);
  QWidget box;
  box.show();
  QApplication::setActiveWindow(&box);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  QTest::keyClick(form->WB, Qt::Key_Return);
  Settle();
  EXPECT_EQ(boxes.shown.size(), 1u);
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(Focused(), form->V);
}

TEST_F(Keyboard, ShortFieldDisablesCopyAndKeepsTheText) {
  form->DB->setText(QStringLiteral("25"));
  form->RH->setText(QStringLiteral("7"));
  form->RH->setFocus(Qt::TabFocusReason);
  form->DB->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(form->CB->isEnabled());
  form->RH->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(form->CB->isEnabled());
  EXPECT_EQ(form->ClipText, QStringLiteral("25"));
}

TEST_F(Keyboard, EveryClickSelectsTheWholeField) {
  form->H->setText(QStringLiteral("12.01"));
  Click(form->H);
  EXPECT_EQ(form->H->selectedText(), QStringLiteral("12.01"));
  // A second click, into the selection, would normally drop it.
  Click(form->H);
  EXPECT_EQ(Focused(), form->H);
  EXPECT_EQ(form->H->selectedText(), QStringLiteral("12.01"));
  EXPECT_EQ(form->ClipText, QStringLiteral("12.01"));
}

TEST_F(Keyboard, EnterPressesTheFocusedButton) {
  CalculateRoomAir();
  form->CB->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Return);
  EXPECT_EQ(clipboard.texts, QStringList{QStringLiteral("0.00987")});
  form->Button1->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(form->GroupBox1->isHidden());
  // A modified Enter is no press.
  Press(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(form->GroupBox1->isHidden());
}

TEST_F(Keyboard, HeldEnterNeverReachesAButton) {
  // Auto-repeats of Enter, as a key held down sends them.
  const auto repeatEnter = [this](int times) {
    for (int i = 0; i < times; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                      /*autorep=*/true);
      QCoreApplication::sendEvent(Focused(), &press);
      Settle();
    }
  };
  repeatEnter(20);
  // On from field to field, then it stays in V.
  EXPECT_EQ(Focused(), form->V);
  form->OFF->setFocus(Qt::TabFocusReason);
  repeatEnter(3);
  EXPECT_TRUE(shell.endStatuses.empty());
  EXPECT_EQ(shell.saves, 0);
  // A fresh press still presses.
  Press(Qt::Key_Return);
  EXPECT_EQ(shell.endStatuses, std::vector<int>{1});
  // And a fresh press in V still moves on to the buttons.
  form->V->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Return);
  EXPECT_EQ(Focused(), form->OFF);
}

TEST_F(Keyboard, AllClearEmptiesTheFieldsAndGoesToDB) {
  SetTexts(kFull);
  form->RH->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(form->CB->isEnabled());
  Click(form->AC);
  EXPECT_EQ(Texts(), QStringList(6, QString()));
  EXPECT_FALSE(form->CAL->isEnabled());
  EXPECT_FALSE(form->AC->isEnabled());
  EXPECT_FALSE(form->CB->isEnabled());
  EXPECT_EQ(Focused(), form->DB);
  EXPECT_EQ(form->ClipText, QStringLiteral("50.00"));
}

}  // namespace
}  // namespace vaporin::testing_support
