// Pair detection, the calculation and its display, and the refusal and error
// paths of the calculation.
#include <cmath>

#include <QLineEdit>
#include <QPushButton>

#include "engine/state_solver.h"
#include "tests/ui/window_fixture.h"

namespace vaporin::testing_support {
namespace {

using Calculation = WindowTest;

const QStringList kRoomAir = {"25.00", "50.00", "0.00987", "12.01", "17.88", "0.8580"};

TEST_F(Calculation, RoomAirByKeyboard) {
  Open();
  Type(QStringLiteral("25"));
  EXPECT_FALSE(controls.CAL->isEnabled());
  EXPECT_TRUE(controls.AC->isEnabled());
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), controls.RH);
  Type(QStringLiteral("50"));
  EXPECT_TRUE(controls.CAL->isEnabled());
  EXPECT_EQ(form->CurrentState().PairCode, 1);
  Press(Qt::Key_Up);
  EXPECT_EQ(Focused(), controls.DB);
  Press(Qt::Key_Return);

  EXPECT_EQ(Texts(), kRoomAir);
  EXPECT_FALSE(controls.CAL->isEnabled());
  EXPECT_TRUE(controls.AC->isEnabled());
  EXPECT_EQ(form->CurrentState().PairCode, 1);
  // Enter in DB moved on to RH, which offers its whole text for copying.
  EXPECT_EQ(Focused(), controls.RH);
  EXPECT_EQ(controls.RH->selectedText(), QStringLiteral("50.00"));
  EXPECT_EQ(form->TextForClipboard(), QStringLiteral("50.00"));
  EXPECT_TRUE(controls.CB->isEnabled());
  Click(controls.CB);
  EXPECT_EQ(clipboard.texts, QStringList{QStringLiteral("50.00")});
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Calculation, CalButtonGivesTheSameDisplay) {
  Open();
  SetTexts({"25", "50"});
  Click(controls.CAL);
  EXPECT_EQ(Texts(), kRoomAir);
}

TEST_F(Calculation, PairFromTheFirstTwoNumbers) {
  Open();
  const struct {
    QStringList texts;
    int pairCode;
    double first;
    double second;
  } cases[] = {
      {{"25", "50"}, 1, 25, 50},
      {{"", "50", "", "", "20"}, 14, 50, 20},
      {{"", "", "", "", "20", "0.85"}, 45, 20, 0.85},
      {{"abc", "50", "0.01"}, 12, 50, 0.01},
      {{" 25 ", "1e1"}, 1, 25, 10},
      {{"1e", "."}, 1, 1, 0},
      {{"-", "+", "1,5", "7", "8"}, 34, 7, 8},
  };
  for (const auto& c : cases) {
    SetTexts(c.texts);
    EXPECT_EQ(form->CurrentState().PairCode, c.pairCode) << c.texts.join('|').toStdString();
    EXPECT_EQ(form->CurrentState().FirstValue, c.first) << c.texts.join('|').toStdString();
    EXPECT_EQ(form->CurrentState().SecondValue, c.second) << c.texts.join('|').toStdString();
    EXPECT_TRUE(controls.CAL->isEnabled());
    EXPECT_TRUE(controls.AC->isEnabled());
    SetTexts({});
  }
}

TEST_F(Calculation, EnabledStatesFollowTheCountOfNumbers) {
  Open();
  controls.DB->setText("25");
  EXPECT_FALSE(controls.CAL->isEnabled());
  EXPECT_TRUE(controls.AC->isEnabled());
  controls.RH->setText("50");
  EXPECT_TRUE(controls.CAL->isEnabled());
  // A third number disables CAL and keeps the pair of the last two-field run.
  controls.X->setText("0.01");
  EXPECT_FALSE(controls.CAL->isEnabled());
  EXPECT_TRUE(controls.AC->isEnabled());
  EXPECT_EQ(form->CurrentState().PairCode, 1);
  controls.X->clear();
  controls.RH->clear();
  EXPECT_FALSE(controls.CAL->isEnabled());
  controls.DB->clear();
  EXPECT_FALSE(controls.AC->isEnabled());
}

TEST_F(Calculation, SIEnthalpyIsReadInKilojoules) {
  Open();
  controls.SI->SetItemIndex(1);
  SetTexts({"20", "", "", "50"});
  EXPECT_EQ(form->CurrentState().PairCode, 3);
  EXPECT_EQ(form->CurrentState().FirstValue, 20);
  EXPECT_NEAR(form->CurrentState().SecondValue, 50 / 4.1868, 1e-12);
}

TEST_F(Calculation, SIShowsEnthalpyInKilojoules) {
  Open();
  controls.SI->SetItemIndex(1);
  SetTexts({"25", "50"});
  Click(controls.CAL);
  // The unrounded result is converted: 12.0065 kcal/kg, where the kcal text
  // 12.01 would give 50.28.
  EXPECT_EQ(controls.H->text(), QStringLiteral("50.27"));
  EXPECT_EQ(controls.DB->text(), QStringLiteral("25.00"));
}

TEST_F(Calculation, RefusedPairShowsOneBoxAndChangesNothing) {
  Open();
  // A full display first, so stale results cannot pass for new ones.
  CalculateRoomAir();
  Click(controls.AC);
  SetTexts({"", "", "", "12.01", "17.88"});
  Click(controls.CAL);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("この組み合わせでは計算できません"));
  EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Vaporin メッセージ"));
  EXPECT_EQ(boxes.shown[0].icon, platform::MessageIcon::Information);
  EXPECT_EQ(boxes.shown[0].buttons, platform::MessageButtons::Ok);
  EXPECT_EQ(Texts(), QStringList({"", "", "", "12.01", "17.88", ""}));
  EXPECT_TRUE(controls.CAL->isEnabled());
}

TEST_F(Calculation, EngineErrorShowsTheErrorAndChangesNoField) {
  Open();
  const QStringList typed = {"-273.15", "50"};
  SetTexts(typed);
  Click(controls.CAL);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].icon, platform::MessageIcon::Error);
  EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Vaporin for Windows(R)"));
  // The fault of a DB no state has, said as that.
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("乾球温度は −60～100 ℃ の範囲で入力してください"));
  EXPECT_EQ(Texts(), QStringList({"-273.15", "50", "", "", "", ""}));
  EXPECT_TRUE(controls.CAL->isEnabled());
  // By Enter the fault ends the key's handling too: shown once more, nothing
  // typed, the focus stays.
  controls.DB->setFocus(Qt::OtherFocusReason);
  Press(Qt::Key_Return);
  EXPECT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(Texts(), QStringList({"-273.15", "50", "", "", "", ""}));
  EXPECT_EQ(Focused(), controls.DB);
}

TEST_F(Calculation, EnthalpyBeyondTheRangeInKilojoulesIsAnOverflow) {
  Open();
  // The result, 6.1e307 kcal/kg, is a double; in kJ/kg it is not.
  controls.SI->SetItemIndex(1);
  SetTexts({"25", "", "1e305"});
  Click(controls.CAL);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Floating point overflow."));
  EXPECT_EQ(Texts(), QStringList({"25", "", "1e305", "", "", ""}));
  // The same for a typed value on the way to SI units; the unit changes.
  controls.SI->SetItemIndex(0);
  SetTexts({"", "", "", "1e308"});
  controls.SI->SetItemIndex(1);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Floating point overflow."));
  EXPECT_EQ(controls.H->text(), QStringLiteral("1e308"));
  EXPECT_TRUE(form->SIUnits());
  EXPECT_EQ(controls.Label5->text(), QStringLiteral("・比ｴﾝﾀﾙﾋﾟ H[kJ/kg]："));
}

TEST_F(Calculation, CommaSeparatorEndToEnd) {
  Open(QStringLiteral(","));
  Type(QStringLiteral("25,0"));
  Press(Qt::Key_Tab);
  Type(QStringLiteral("50"));
  Press(Qt::Key_Return);
  EXPECT_EQ(Focused(), controls.X);
  EXPECT_EQ(Texts(), QStringList({"25,00", "50,00", "0,00987", "12,01", "17,88", "0,8580"}));
  // The display reads back as numbers: all six count, so CAL is off.
  EXPECT_FALSE(controls.CAL->isEnabled());
  // A full stop is no separator here.
  Click(controls.AC);
  SetTexts({"25.5", "50"});
  EXPECT_FALSE(controls.CAL->isEnabled());
  // Unit conversion writes the comma too.
  SetTexts({"", "", "", "1"});
  controls.SI->SetItemIndex(1);
  EXPECT_EQ(controls.H->text(), QStringLiteral("4,19"));
}

}  // namespace
}  // namespace vaporin::testing_support
