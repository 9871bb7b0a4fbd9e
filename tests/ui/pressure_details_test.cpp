// The total pressure in the settings panel and in the input panel's caption,
// and the details line under the six fields.
#include <cmath>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "tests/ui/window_fixture.h"

namespace vaporin::testing_support {
namespace {

using vaporin::PressureEntry;
using vaporin::PressureUnit;

class PressurePanel : public WindowTest {
 protected:
  QLineEdit* PressureValue() const { return ControlNamed<QLineEdit>(*form, "PressureValue"); }
  QComboBox* PressureUnit() const { return ControlNamed<QComboBox>(*form, "PressureUnit"); }
  QLabel* Details() const { return ControlNamed<QLabel>(*form, "Details"); }
};

TEST_F(PressurePanel, TheCaptionNamesThePressureInForce) {
  Open();
  const struct {
    PressureEntry entry;
    QString conventional, si;
  } cases[] = {
      {{101.325, PressureUnit::kKPa}, "二つの状態値を入力(760mmHg)", "二つの状態値を入力(101.325kPa)"},
      {{84.5, PressureUnit::kKPa}, "二つの状態値を入力(633.8mmHg)", "二つの状態値を入力(84.5kPa)"},
      {{40, PressureUnit::kKPa}, "二つの状態値を入力(300mmHg)", "二つの状態値を入力(40kPa)"},
      {{0, PressureUnit::kKPa, true}, "二つの状態値を入力(760mmHg)", "二つの状態値を入力(101.325kPa)"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(form->SetPressure(c.entry));
    Click(controls.SI->Button(1));
    EXPECT_EQ(controls.GroupBox1->title(), c.si);
    Click(controls.SI->Button(0));
    EXPECT_EQ(controls.GroupBox1->title(), c.conventional);
  }
  ASSERT_TRUE(form->SetPressure({760, PressureUnit::kMmHg}));
  EXPECT_EQ(form->CurrentState().Pressure, 760.0);
  EXPECT_FALSE(form->SetPressure({39.999, PressureUnit::kKPa}));
  EXPECT_FALSE(form->SetPressure({110.001, PressureUnit::kKPa}));
  EXPECT_FALSE(form->SetPressure({std::nan(""), PressureUnit::kKPa, true}));
  EXPECT_EQ(form->Pressure().value, 760.0);
}

// Typed in SET in any of its units (an altitude too); the calculation then
// runs at that pressure. A value outside the range is refused with a box and
// the field shows the pressure in force again.
TEST_F(PressurePanel, SetTakesThePressureOrTheAltitude) {
  Open();
  Click(controls.Button1);
  EXPECT_TRUE(PressureValue()->isVisible());
  EXPECT_EQ(PressureValue()->text(), QStringLiteral("760"));
  // The entry is kept as typed (633.8 mmHg is not 84.5 kPa to the bit).
  const struct {
    int unit;
    QString text;
    PressureEntry entry;
  } cases[] = {{0, "84.5", {84.5, PressureUnit::kKPa}},
               {1, "845.123", {845.123, PressureUnit::kHPa}},
               {2, "633.8", {633.8, PressureUnit::kMmHg}},
               {4, "12.25", {12.25, PressureUnit::kPsi}},
               {5, "29.5", {29.5, PressureUnit::kInHg}},
               {3, "1600", {1600, PressureUnit::kKPa, true}}};
  for (const auto& c : cases) {
    PressureUnit()->setCurrentIndex(c.unit);
    PressureValue()->setFocus(Qt::OtherFocusReason);
    PressureValue()->selectAll();
    Type(c.text);
    Press(Qt::Key_Return);
    EXPECT_EQ(form->Pressure().value, c.entry.value) << c.text.toStdString();
    EXPECT_EQ(form->Pressure().altitude, c.entry.altitude) << c.text.toStdString();
    EXPECT_EQ(form->CurrentState().Pressure, TotalPressureOf(c.entry)) << c.text.toStdString();
    EXPECT_EQ(PressureValue()->text(), c.text);
  }
  // Shown in another unit, rounded; leaving the field unchanged keeps the
  // entry, a value outside the range is refused with a box.
  const double at1600m = form->CurrentState().Pressure;
  PressureUnit()->setCurrentIndex(1);
  EXPECT_EQ(PressureValue()->text(), QStringLiteral("835.23"));
  Press(Qt::Key_Return);
  EXPECT_EQ(form->CurrentState().Pressure, at1600m);
  PressureValue()->selectAll();
  Type(QStringLiteral("300"));
  Press(Qt::Key_Return);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(form->CurrentState().Pressure, at1600m);
  EXPECT_EQ(PressureValue()->text(), QStringLiteral("835.23"));

  Click(controls.Button1);
  ASSERT_TRUE(form->SetPressure({84.5, PressureUnit::kKPa}));
  CalculateRoomAir();
  EXPECT_EQ(Texts(), QStringList({"25.00", "50.00", "0.01187", "13.23", "17.45", "1.0321"}));
}

// Under the inch-pound system the altitude is typed and shown in feet, read
// from the digits typed (1 ft = 0.3048 m exactly): the engine gets the
// metres to the bits typing them in metres gives, and the feet stay as
// typed. Another system shows the same altitude in metres; a refusal says
// the range in psi and feet.
TEST_F(PressurePanel, UnderInchPoundTheAltitudeIsInFeet) {
  Open();
  Click(controls.Button1);
  EXPECT_EQ(PressureUnit()->itemText(3), QStringLiteral("m（標高）"));
  controls.SI->SetItemIndex(2);
  EXPECT_EQ(PressureUnit()->itemText(3), QStringLiteral("ft（標高）"));
  EXPECT_EQ(PressureValue()->toolTip(), QStringLiteral("全圧（5.8016～15.9541 psi）または標高"));
  const auto enter = [this](int unit, const QString& text) {
    PressureUnit()->setCurrentIndex(unit);
    PressureValue()->setFocus(Qt::OtherFocusReason);
    PressureValue()->selectAll();
    Type(text);
    Press(Qt::Key_Return);
  };
  const struct {
    QString feet, metres;
  } cases[] = {{"1000", "304.8"},     {"5250", "1600.2"},       {"-500", "-152.4"},
               {"12345.6", "3762.93888"}, {"0.1", "0.03048"}, {"23000", "7010.4"}};
  for (const auto& c : cases) {
    controls.SI->SetItemIndex(0);
    enter(3, c.metres);
    const double typedInMetres = form->CurrentState().Pressure;
    const double metres = form->Pressure().value;
    controls.SI->SetItemIndex(2);
    enter(3, c.feet);
    EXPECT_EQ(form->Pressure().value, metres) << c.feet.toStdString();
    EXPECT_EQ(form->CurrentState().Pressure, typedInMetres) << c.feet.toStdString();
    ASSERT_TRUE(form->Pressure().feet.has_value());
    EXPECT_EQ(*form->Pressure().feet, c.feet.toDouble());
    EXPECT_EQ(PressureValue()->text(), c.feet);
  }
  // With the decimal comma, from its digits too.
  form->SetDecimalSeparator(QStringLiteral(","));
  controls.SI->SetItemIndex(0);
  enter(3, QStringLiteral("0,03048"));
  const double commaMetres = form->Pressure().value;
  controls.SI->SetItemIndex(2);
  enter(3, QStringLiteral("0,1"));
  EXPECT_EQ(form->Pressure().value, commaMetres);
  EXPECT_EQ(PressureValue()->text(), QStringLiteral("0,1"));
  form->SetDecimalSeparator(QStringLiteral("."));
  // 5250 ft in metres, and back in feet as typed.
  enter(3, QStringLiteral("5250"));
  controls.SI->SetItemIndex(0);
  EXPECT_EQ(PressureValue()->text(), QStringLiteral("1600"));
  controls.SI->SetItemIndex(2);
  EXPECT_EQ(PressureValue()->text(), QStringLiteral("5250"));
  // An altitude in metres, or a pressure, shown in feet.
  controls.SI->SetItemIndex(0);
  enter(3, QStringLiteral("1600"));
  controls.SI->SetItemIndex(2);
  EXPECT_EQ(PressureValue()->text(), QStringLiteral("5249"));
  ASSERT_TRUE(form->SetPressure({84.5, PressureUnit::kKPa}));
  PressureUnit()->setCurrentIndex(3);
  EXPECT_EQ(PressureValue()->text(), QStringLiteral("4939"));
  // Outside the range: said in the system's units, the entry in force kept.
  enter(3, QStringLiteral("24000"));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            QStringLiteral("全圧は 5.8016～15.9541 psi（標高 約 −2291～23574 ft）の範囲で入力してください"));
  EXPECT_EQ(form->Pressure().value, 84.5);
  EXPECT_EQ(PressureValue()->text(), QStringLiteral("4939"));
}

// Only a result on show is solved again: typed values stay as typed. A solve
// again that is cancelled leaves no result of the old pressure behind.
TEST_F(PressurePanel, ANewPressureSolvesTheResultOnShowAgain) {
  Open();
  SetTexts({"25", "50"});
  ASSERT_TRUE(form->SetPressure({84.5, PressureUnit::kKPa}));
  EXPECT_EQ(Texts(), QStringList({"25", "50", "", "", "", ""}));
  EXPECT_FALSE(form->Calculating());

  ASSERT_TRUE(form->SetPressure({760, PressureUnit::kMmHg}));
  SetTexts({});
  CalculateRoomAir();
  Press(Qt::Key_F3);
  ASSERT_TRUE(form->SetPressure({84.5, PressureUnit::kKPa}));
  Settle();
  EXPECT_EQ(Texts(), QStringList({"25.00", "50.00", "0.01187", "13.23", "17.45", "1.0321"}));
  EXPECT_TRUE(Details()->text().endsWith(QStringLiteral("X 11.87g/kg'"))) << Details()->text().toStdString();

  // Another pressure while the entry is being solved again: solved at that.
  solver.Hold();
  ASSERT_TRUE(form->SetPressure({1600, PressureUnit::kKPa, true}));
  ASSERT_TRUE(form->Calculating());
  solver.AwaitWaiting();
  ASSERT_TRUE(form->SetPressure({700, PressureUnit::kMmHg}));
  ASSERT_TRUE(form->Calculating());
  solver.Release();
  Settle();
  EXPECT_EQ(Texts(), QStringList({"25.00", "50.00", "0.01073", "12.53", "17.68", "0.9328"}));

  solver.Hold();
  ASSERT_TRUE(form->SetPressure({1600, PressureUnit::kKPa, true}));
  ASSERT_TRUE(form->Calculating());
  solver.AwaitWaiting();
  Press(Qt::Key_Escape);
  EXPECT_FALSE(form->Calculating());
  EXPECT_EQ(Texts(), QStringList({"25.00", "50.00", "", "", "", ""}));
  EXPECT_TRUE(Details()->text().startsWith(QStringLiteral("DP -℃")));
  solver.Release();
  // Typed over, the entry calculates at the pressure in force.
  controls.RH->setFocus(Qt::OtherFocusReason);
  Press(Qt::Key_Return);
  EXPECT_EQ(Texts(), QStringList({"25.00", "50.00", "0.01202", "13.31", "17.42", "1.0444"}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PressurePanel, DetailsLineTogglesWithF3AndTheContextMenu) {
  Open();
  const QRect fieldsBefore = controls.V->geometry();
  const QSize sizeBefore = form->size();
  EXPECT_FALSE(form->DetailsShown());
  ASSERT_TRUE(form->actions().contains(form->DetailsToggle()));
  EXPECT_EQ(form->contextMenuPolicy(), Qt::ActionsContextMenu);

  Press(Qt::Key_F3);
  EXPECT_TRUE(form->DetailsShown());
  EXPECT_EQ(form->size(), sizeBefore + QSize(0, 28));
  EXPECT_EQ(controls.V->geometry(), fieldsBefore);
  EXPECT_EQ(Details()->text(),
            QStringLiteral("DP -℃  PV -mmHg  μ -%\nρ -kg/m³  X -g/kg'"));
  CalculateRoomAir();
  EXPECT_EQ(Details()->text(),
            QStringLiteral("DP 13.86℃  PV 11.87mmHg  μ 49.21%\nρ 1.1770kg/m³  X 9.87g/kg'"));
  Click(controls.SI->Button(1));
  CalculateRoomAir();
  EXPECT_TRUE(Details()->text().contains(QStringLiteral("PV 1.583kPa")));
  // In inch-pound units every detail is in its own unit and decimals: the
  // same room air, 13.86 degC dew point, 1.1770 kg/m3, 9.87 g/kg'.
  Click(controls.SI->Button(0));
  CalculateRoomAir();
  Click(controls.SI->Button(2));
  const QString ip = Details()->text();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^DP 56\\.9[0-9]℉  PV 0\\.229[0-9]psi  μ 49\\.21%\nρ 0\\.0734[0-9]lb/ft³  W 69\\.1[0-9]gr/lb$"))
                  .match(ip)
                  .hasMatch())
      << ip.toStdString();
  Click(controls.SI->Button(0));
  Click(controls.AC);
  EXPECT_TRUE(Details()->text().startsWith(QStringLiteral("DP -℃")));

  form->DetailsToggle()->trigger();  // the context menu's entry
  EXPECT_FALSE(form->DetailsShown());
  EXPECT_EQ(form->size(), sizeBefore);
}

}  // namespace
}  // namespace vaporin::testing_support
