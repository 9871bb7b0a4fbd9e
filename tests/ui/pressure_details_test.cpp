// The total pressure in the settings panel and in the input panel's caption,
// and the details line under the six fields.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "tests/ui/window_fixture.h"

namespace vaporin::testing_support {
namespace {

class PressurePanel : public WindowTest {
 protected:
  QLineEdit* PressureValue() const { return ControlNamed<QLineEdit>(*form, "PressureValue"); }
  QComboBox* PressureUnit() const { return ControlNamed<QComboBox>(*form, "PressureUnit"); }
  QLabel* Details() const { return ControlNamed<QLabel>(*form, "Details"); }
};

TEST_F(PressurePanel, TheCaptionNamesThePressureInForce) {
  Open();
  const struct {
    int pascals;
    QString conventional, si;
  } cases[] = {
      {101325, "二つの状態値を入力(760mmHg)", "二つの状態値を入力(101.325kPa)"},
      {84500, "二つの状態値を入力(633.8mmHg)", "二つの状態値を入力(84.5kPa)"},
      {40000, "二つの状態値を入力(300mmHg)", "二つの状態値を入力(40kPa)"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(form->SetPressurePa(c.pascals));
    Click(controls.SI->Button(1));
    EXPECT_EQ(controls.GroupBox1->title(), c.si);
    Click(controls.SI->Button(0));
    EXPECT_EQ(controls.GroupBox1->title(), c.conventional);
  }
  ASSERT_TRUE(form->SetPressurePa(101325));
  EXPECT_EQ(form->CurrentState().Pressure, 760.0);
  EXPECT_FALSE(form->SetPressurePa(39999));
  EXPECT_FALSE(form->SetPressurePa(110001));
  EXPECT_EQ(form->PressurePa(), 101325);
}

// Typed in SET in any of its units (an altitude too); the calculation then
// runs at that pressure. A value outside the range is refused with a box and
// the field shows the pressure in force again.
TEST_F(PressurePanel, SetTakesThePressureOrTheAltitude) {
  Open();
  Click(controls.Button1);
  EXPECT_TRUE(PressureValue()->isVisible());
  EXPECT_EQ(PressureValue()->text(), QStringLiteral("760"));
  const struct {
    int unit;
    QString text;
    int pascals;
  } cases[] = {{0, "84.5", 84500}, {1, "845", 84500}, {2, "633.8", 84500}, {3, "1600", 83523}};
  for (const auto& c : cases) {
    PressureUnit()->setCurrentIndex(c.unit);
    PressureValue()->setFocus(Qt::OtherFocusReason);
    PressureValue()->selectAll();
    Type(c.text);
    Press(Qt::Key_Return);
    EXPECT_EQ(form->PressurePa(), c.pascals) << c.text.toStdString();
  }
  PressureUnit()->setCurrentIndex(1);
  EXPECT_EQ(PressureValue()->text(), QStringLiteral("835.23"));
  PressureValue()->selectAll();
  Type(QStringLiteral("300"));
  Press(Qt::Key_Return);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(form->PressurePa(), 83523);
  EXPECT_EQ(PressureValue()->text(), QStringLiteral("835.23"));

  Click(controls.Button1);
  ASSERT_TRUE(form->SetPressurePa(84500));
  CalculateRoomAir();
  EXPECT_EQ(Texts(), QStringList({"25.00", "50.00", "0.01187", "13.23", "17.45", "1.0321"}));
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
  Click(controls.AC);
  EXPECT_TRUE(Details()->text().startsWith(QStringLiteral("DP -℃")));

  form->DetailsToggle()->trigger();  // the context menu's entry
  EXPECT_FALSE(form->DetailsShown());
  EXPECT_EQ(form->size(), sizeBefore);
}

}  // namespace
}  // namespace vaporin::testing_support
