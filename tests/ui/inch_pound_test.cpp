// The window in the inch-pound system and in English.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>

#include "tests/ui/window_fixture.h"
#include "text/message_catalog.h"

namespace vaporin::testing_support {
namespace {

using InchPound = WindowTest;

TEST_F(InchPound, TheLabelsAndTheCaptionNameTheInchPoundUnits) {
  Open();
  controls.SI->SetItemIndex(2);
  EXPECT_EQ(controls.Label2->text(), QStringLiteral("・乾球温度 DB[°F]："));
  EXPECT_EQ(controls.Label4->text(), QStringLiteral("・絶対湿度 W[lb/lb]："));
  EXPECT_EQ(controls.Label5->text(), QStringLiteral("・比ｴﾝﾀﾙﾋﾟ H[Btu/lb]："));
  EXPECT_EQ(controls.Label6->text(), QStringLiteral("・湿球温度 WB[°F]："));
  EXPECT_EQ(controls.Label7->text(), QStringLiteral("・比容積 V[ft^3/lb]："));
  EXPECT_EQ(controls.GroupBox1->title(), QStringLiteral("二つの状態値を入力(14.696psi)"));
  // Every label still ends at the fields' left edge, inside the panel.
  for (QLabel* label : {controls.Label2, controls.Label4, controls.Label5, controls.Label7})
    EXPECT_GE(label->x(), 0) << label->text().toStdString();
  controls.SI->SetItemIndex(0);
  EXPECT_EQ(controls.Label2->text(), QStringLiteral("・乾球温度 DB[℃]："));
  EXPECT_EQ(controls.Label5->text(), QStringLiteral("・比ｴﾝﾀﾙﾋﾟ H[kcal/kg]："));
}

TEST_F(InchPound, EntriesAreReadInFahrenheitAndResultsShownInIP) {
  Open();
  controls.SI->SetItemIndex(2);
  // 77 °F is exactly 25 °C: the engine gets 25 and the enthalpy shown is
  // 1.8 H + 7.68 of the same state.
  SetTexts({"77", "50"});
  EXPECT_EQ(form->CurrentState().PairCode, 1);
  EXPECT_EQ(form->CurrentState().FirstValue, 25);
  Click(controls.CAL);
  EXPECT_EQ(controls.DB->text(), QStringLiteral("77.00"));
  EXPECT_EQ(controls.RH->text(), QStringLiteral("50.00"));
  const MoistAirState& s = form->CurrentState();
  EXPECT_EQ(controls.X->text(), QString::number(s.X, 'f', 5));
  EXPECT_EQ(controls.H->text(), QString::number(1.8 * s.H + 7.68, 'f', 2));
  // Back to the conventional system the same state reads in °C.
  controls.SI->SetItemIndex(0);
  EXPECT_EQ(controls.DB->text(), QStringLiteral("25.00"));
}

TEST_F(InchPound, TypedEntriesFollowTheSystemChosen) {
  Open();
  SetTexts({"25", "", "", "", "", ""});
  controls.SI->SetItemIndex(2);
  EXPECT_EQ(controls.DB->text(), QStringLiteral("77.00"));
  controls.SI->SetItemIndex(1);
  EXPECT_EQ(controls.DB->text(), QStringLiteral("25.00"));
}

TEST_F(InchPound, TheWindowInEnglish) {
  text::SetMessageLanguage(text::Language::kEnglish);
  Open();
  EXPECT_EQ(controls.Label2->text(), QStringLiteral("・Dry bulb DB[℃]:"));
  EXPECT_EQ(controls.GroupBox1->title(), QStringLiteral("Enter two values (760mmHg)"));
  controls.SI->SetItemIndex(2);
  EXPECT_EQ(controls.Label4->text(), QStringLiteral("・Hum. ratio W[lb/lb]:"));
  EXPECT_EQ(controls.CAL->toolTip(), QStringLiteral("Calculate"));
  for (QLabel* label : {controls.Label2, controls.Label3, controls.Label4, controls.Label5,
                        controls.Label6, controls.Label7})
    EXPECT_GE(label->x(), 0) << label->text().toStdString();
  text::SetMessageLanguage(text::Language::kJapanese);
}

}  // namespace
}  // namespace vaporin::testing_support
