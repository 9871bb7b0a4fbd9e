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
  controls.X->setFocus(Qt::OtherFocusReason);
  Type(QStringLiteral("7"));
  EXPECT_EQ(Texts(), QStringList({"", "", "7", "", "", ""}));
  EXPECT_EQ(Focused(), controls.X);
  EXPECT_TRUE(controls.AC->isEnabled());
  EXPECT_FALSE(controls.CAL->isEnabled());
  EXPECT_FALSE(controls.CB->isEnabled());
}

TEST_F(Keyboard, InputMethodTextOnAFullDisplayStartsANewEntry) {
  SetTexts(kFull);
  controls.X->setFocus(Qt::OtherFocusReason);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("5"));
  QCoreApplication::sendEvent(controls.X, &commit);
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
    controls.WB->setFocus(Qt::OtherFocusReason);
    Press(c.key);
    EXPECT_EQ(Texts(), c.clears ? QStringList(6, QString()) : kFull) << int(c.key);
    EXPECT_EQ(Focused(), c.clears ? controls.WB : controls.V) << int(c.key);
  }
}

TEST_F(Keyboard, FiveFieldsFullClearNothing) {
  QStringList five = kFull;
  five[2].clear();
  SetTexts(five);
  controls.V->setFocus(Qt::OtherFocusReason);
  controls.V->end(false);
  Type(QStringLiteral("1"));
  EXPECT_EQ(controls.V->text(), QStringLiteral("0.85801"));
  EXPECT_EQ(controls.DB->text(), QStringLiteral("25.00"));
}

TEST_F(Keyboard, EnterWithoutAPairInsertsNothingAndMovesOn) {
  Type(QStringLiteral("25"));
  Press(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(controls.DB->text(), QStringLiteral("25"));
  EXPECT_EQ(Focused(), controls.RH);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Keyboard, EnterOnAFullDisplayClearsAndMovesOn) {
  SetTexts(kFull);
  controls.H->setFocus(Qt::OtherFocusReason);
  Press(Qt::Key_Return);
  EXPECT_EQ(Texts(), QStringList(6, QString()));
  EXPECT_EQ(Focused(), controls.WB);
}

TEST_F(Keyboard, ArrowsWrapAndSkipWhatCannotTakeFocus) {
  // Up from DB wraps to SET: DisTop and SI lie under the input panel.
  Press(Qt::Key_Up);
  EXPECT_EQ(Focused(), controls.Button1);
  controls.V->setFocus(Qt::OtherFocusReason);
  // CAL, AC and CB are disabled.
  Press(Qt::Key_Down);
  EXPECT_EQ(Focused(), controls.OFF);
  controls.H->setFocus(Qt::OtherFocusReason);
  Press(Qt::Key_Up);
  EXPECT_EQ(Focused(), controls.X);
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  EXPECT_EQ(Focused(), controls.WB);
}

TEST_F(Keyboard, TabRunsThroughTheSettingsPanelWhenItIsShown) {
  Click(controls.Button1);
  controls.Button1->setFocus(Qt::OtherFocusReason);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), controls.DisTop);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), ControlNamed<QLineEdit>(*form, "PressureValue"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), static_cast<QWidget*>(ControlNamed<QComboBox>(*form, "PressureUnit")));
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), controls.SI->Button(0));
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), controls.OFF);
  Press(Qt::Key_Backtab);
  EXPECT_EQ(Focused(), controls.SI->Button(0));
  EXPECT_FALSE(controls.CB->isEnabled());
}

TEST_F(Keyboard, CopiesTheTextAsItWasWhenEntered) {
  controls.DB->setText(QStringLiteral("25"));
  controls.V->setFocus(Qt::OtherFocusReason);
  controls.DB->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(form->TextForClipboard(), QStringLiteral("25"));
  EXPECT_TRUE(controls.CB->isEnabled());
  controls.DB->end(false);
  Type(QStringLiteral("3"));
  EXPECT_EQ(controls.DB->text(), QStringLiteral("253"));
  Click(controls.CB);
  EXPECT_EQ(clipboard.texts, QStringList{QStringLiteral("25")});
}

TEST_F(Keyboard, ComingBackToTheWindowIsNoEntry) {
  Type(QStringLiteral("25"));
  ASSERT_FALSE(controls.CB->isEnabled());
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  ASSERT_EQ(Focused(), controls.DB);
  // The field never lost its place: nothing is selected, and typing goes on.
  EXPECT_FALSE(controls.CB->isEnabled());
  EXPECT_TRUE(form->TextForClipboard().isEmpty());
  Type(QStringLiteral("3"));
  EXPECT_EQ(controls.DB->text(), QStringLiteral("253"));
}

TEST_F(Keyboard, EnterMovesOnWhileTheWindowIsInactive) {
  // Under X a modal box hands the activation back to the window only after
  // it has closed, so Enter moves on from a window that is not active yet.
  SetTexts({"", "", "", "12", "17"});
  controls.WB->setFocus(Qt::OtherFocusReason);
  QWidget box;
  box.show();
  QApplication::setActiveWindow(&box);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  QTest::keyClick(controls.WB, Qt::Key_Return);
  Settle();
  EXPECT_EQ(boxes.shown.size(), 1u);
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(Focused(), controls.V);
}

TEST_F(Keyboard, ShortFieldDisablesCopyAndKeepsTheText) {
  controls.DB->setText(QStringLiteral("25"));
  controls.RH->setText(QStringLiteral("7"));
  controls.RH->setFocus(Qt::TabFocusReason);
  controls.DB->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(controls.CB->isEnabled());
  controls.RH->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(controls.CB->isEnabled());
  EXPECT_EQ(form->TextForClipboard(), QStringLiteral("25"));
}

TEST_F(Keyboard, EveryClickSelectsTheWholeField) {
  controls.H->setText(QStringLiteral("12.01"));
  Click(controls.H);
  EXPECT_EQ(controls.H->selectedText(), QStringLiteral("12.01"));
  // A second click, into the selection, would normally drop it.
  Click(controls.H);
  EXPECT_EQ(Focused(), controls.H);
  EXPECT_EQ(controls.H->selectedText(), QStringLiteral("12.01"));
  EXPECT_EQ(form->TextForClipboard(), QStringLiteral("12.01"));
}

TEST_F(Keyboard, EnterPressesTheFocusedButton) {
  CalculateRoomAir();
  controls.CB->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Return);
  EXPECT_EQ(clipboard.texts, QStringList{QStringLiteral("0.00987")});
  controls.Button1->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(controls.GroupBox1->isHidden());
  // A modified Enter is no press.
  Press(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(controls.GroupBox1->isHidden());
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
  EXPECT_EQ(Focused(), controls.V);
  controls.OFF->setFocus(Qt::TabFocusReason);
  repeatEnter(3);
  EXPECT_TRUE(shell.endStatuses.empty());
  EXPECT_EQ(shell.saves, 0);
  // A fresh press still presses.
  Press(Qt::Key_Return);
  EXPECT_EQ(shell.endStatuses, std::vector<int>{1});
  // And a fresh press in V still moves on to the buttons.
  controls.V->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Return);
  EXPECT_EQ(Focused(), controls.OFF);
}

TEST_F(Keyboard, AllClearEmptiesTheFieldsAndGoesToDB) {
  SetTexts(kFull);
  controls.RH->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(controls.CB->isEnabled());
  Click(controls.AC);
  EXPECT_EQ(Texts(), QStringList(6, QString()));
  EXPECT_FALSE(controls.CAL->isEnabled());
  EXPECT_FALSE(controls.AC->isEnabled());
  EXPECT_FALSE(controls.CB->isEnabled());
  EXPECT_EQ(Focused(), controls.DB);
  EXPECT_EQ(form->TextForClipboard(), QStringLiteral("50.00"));
}

}  // namespace
}  // namespace vaporin::testing_support
