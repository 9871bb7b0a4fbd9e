// The marks on results that are no real air or no solution, on fields that
// hold no number, and the tooltip of a text wider than its field.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "engine/physical_check.h"
#include "text/verdict_text.h"
#include "tests/ui/window_fixture.h"
#include "ui/field_notes.h"

namespace vaporin::testing_support {
namespace {

class FieldMarks : public WindowTest {
 protected:
  void SetUp() override { Open(); }

  QLineEdit* Field(int index) const {
    QLineEdit* const fields[] = {controls.DB, controls.RH, controls.X,
                                 controls.H,  controls.WB, controls.V};
    return fields[index];
  }
  // The indices of the marked fields: warning colour, and the reason as
  // tooltip and accessible description.
  std::vector<int> Marked() const {
    std::vector<int> marked;
    for (int index = 0; index < 6; ++index) {
      const QLineEdit* field = Field(index);
      const bool coloured = field->testAttribute(Qt::WA_SetPalette);
      EXPECT_EQ(coloured, !field->accessibleDescription().isEmpty()) << index;
      if (!coloured) continue;
      EXPECT_EQ(field->palette().color(QPalette::Text), QColor::fromRgb(ui::kWarningTextRgb));
      EXPECT_TRUE(field->toolTip().endsWith(field->accessibleDescription())) << index;
      marked.push_back(index);
    }
    return marked;
  }
  void Calculate(const QStringList& typed) {
    Click(controls.AC);
    SetTexts(typed);
    Click(controls.CAL);
  }
};

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

TEST_F(FieldMarks, OrdinaryResultHasNoMarkAndNoTooltip) {
  Calculate({"25", "50"});
  EXPECT_EQ(Texts()[0], QStringLiteral("25.00"));
  EXPECT_TRUE(Marked().empty());
  for (int index = 0; index < 6; ++index) {
    EXPECT_TRUE(Field(index)->toolTip().isEmpty()) << index;
    EXPECT_EQ(Field(index)->palette(), controls.GroupBox1->palette()) << index;
  }
}

// Saturated entries included: a scan that stops one grid step past
// saturation shows RH 100.01, which is the grid, not the air.
TEST_F(FieldMarks, SaturatedAndDryAirAreNoReason) {
  const QStringList cases[] = {
      {"25", "", "", "", "25"},
      {"", "100", "", "", "20"},
      {"20", "100"},
      {"-10", "100"},
      {"0", "0"},
      {"", "", "0", "", "10"},
      {"-10", "", "", "", "-10"},
      {"50", "", "", "", "50"},
      {"", "", "0.01", "", "20"},
  };
  for (const QStringList& typed : cases) {
    Calculate(typed);
    EXPECT_TRUE(Marked().empty()) << typed.join('|').toStdString() << " gave "
                                  << Texts().join('|').toStdString();
  }
}

TEST_F(FieldMarks, StatesThatAreNoRealAirAreMarkedWithTheirReason) {
  const struct {
    QStringList typed;
    std::vector<int> marked;
    int named;  // the field that names `reason`
    NotPhysicalReason reason;
  } cases[] = {
      {{"25", "", "", "", "30"}, {kDB, kRH, kWB}, kRH, kRelativeHumidityAbove100},
      // Also outside the range, which DB and RH, the entries, name.
      {{"1000", "50"}, {kDB, kRH, kX}, kX, kHumidityBelowZero},
      {{"25", "", "", "", "", "0.00001"}, {kV}, kV, kVolumeNotPositive},
  };
  for (const auto& c : cases) {
    Calculate(c.typed);
    EXPECT_EQ(Marked(), c.marked) << c.typed.join('|').toStdString() << " "
                                  << Texts().join('|').toStdString();
    const QString reason = Field(c.named)->toolTip();
    EXPECT_TRUE(reason.contains(Utf8(text::kNotPhysicalHeading))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(Utf8(text::NotPhysicalText(c.reason)))) << reason.toStdString();
  }
  // WB above DB names its own reason on both.
  Calculate({"25", "", "", "", "30"});
  for (int index : {kDB, kWB})
    EXPECT_TRUE(Field(index)->toolTip().contains(Utf8(text::NotPhysicalText(kWetBulbAboveDryBulb))));
}

// A result that does not hold an entry: the entered field says what the
// state has instead; the others stay as they are.
TEST_F(FieldMarks, AnEntryTheResultDoesNotHoldIsMarkedOnItsField) {
  const struct {
    QStringList typed;
    int field;
    QString shown, note;
  } cases[] = {
      {{"30", "", "", "", "5"}, kWB, QStringLiteral("5.00"),
       QStringLiteral("乾球温度 30.00 ℃ で湿球温度は 10.52 ℃ 以上です（入力 5.00 ℃）")},
      // The wet-bulb balance's gap at 0 degC: the state found has WB 0.06.
      {{"", "76", "", "", "0"}, kWB, QStringLiteral("0.00"),
       QStringLiteral("この状態の湿球温度は 0.06 ℃ です（入力 0.00 ℃）")},
      // Pinned at -60 degC, whose H is at least -14.39.
      {{"", "100", "", "-14.40"}, kH, QStringLiteral("-14.39"),
       QStringLiteral("相対湿度 100.00 % で比エンタルピーは −14.39 kcal/kg 以上です（入力 −14.40 kcal/kg）")},
  };
  for (const auto& c : cases) {
    Calculate(c.typed);
    EXPECT_EQ(Texts()[c.field], c.shown);
    EXPECT_EQ(Marked(), std::vector<int>({c.field})) << c.typed.join('|').toStdString();
    EXPECT_EQ(Field(c.field)->toolTip(), QStringLiteral("二つの入力を満たす状態がありません：") + c.note);
    EXPECT_EQ(Field(c.field)->accessibleDescription(), Field(c.field)->toolTip());
  }
}

// Three values and Enter calculate nothing and say so in the window, no box.
TEST_F(FieldMarks, ThreeValuesAndEnterSayThatTwoCalculate) {
  SetTexts({"25", "50", "0.01"});
  controls.X->setFocus(Qt::OtherFocusReason);
  Press(Qt::Key_Return);
  const auto* line = form->findChild<QLabel*>(QStringLiteral("StatusLine"));
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->isHidden());
  EXPECT_EQ(line->text(), QStringLiteral("値は二つだけ入力してください"));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(Texts(), QStringList({"25", "50", "0.01", "", "", ""}));
  // Down to two values, the note goes.
  controls.X->clear();
  EXPECT_TRUE(line->isHidden());
}

TEST_F(FieldMarks, ScanWithoutASolutionMarksWhatItComputed) {
  Calculate({"", "0", "0.01"});
  EXPECT_EQ(Texts()[0], QStringLiteral("100.00"));
  EXPECT_EQ(Marked(), std::vector<int>({kDB, kH, kWB, kV}));
  EXPECT_TRUE(controls.DB->toolTip().contains(
      QStringLiteral("−60～100 ℃ の範囲に解がありません")));
  // The engine's verdict decides: a scan reported at its bound whose state
  // there holds both entries is the end of the range, and no mark.
  solver.ReportOutcome(SolveOutcome::kAtBound);
  Calculate({"25", "", "", "", "", "0.86"});
  EXPECT_TRUE(Marked().empty());
}

TEST_F(FieldMarks, MarksGoWithTheNextKeyOrAllClear) {
  Calculate({"25", "", "", "", "30"});
  ASSERT_FALSE(Marked().empty());
  controls.X->setFocus(Qt::OtherFocusReason);
  Type(QStringLiteral("1"));  // the type-over
  EXPECT_TRUE(Marked().empty());
  Calculate({"25", "", "", "", "30"});
  ASSERT_FALSE(Marked().empty());
  Click(controls.AC);
  EXPECT_TRUE(Marked().empty());
  for (int index = 0; index < 6; ++index) EXPECT_TRUE(Field(index)->toolTip().isEmpty());
}

TEST_F(FieldMarks, NotANumberIsMarkedOnLeavingOrEnter) {
  Type(QStringLiteral("2x"));
  EXPECT_TRUE(Marked().empty());  // not while typing
  Press(Qt::Key_Tab);
  EXPECT_EQ(Marked(), std::vector<int>{kDB});
  EXPECT_FALSE(controls.DB->toolTip().isEmpty());
  // Leaving a number, or an empty field, marks nothing.
  Type(QStringLiteral("50"));
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Marked(), std::vector<int>{kDB});
  // Editing takes the mark away; Enter puts it back while the text is wrong.
  controls.DB->setFocus(Qt::OtherFocusReason);
  controls.DB->end(false);
  Type(QStringLiteral("y"));
  EXPECT_TRUE(Marked().empty());
  controls.DB->setFocus(Qt::OtherFocusReason);
  Press(Qt::Key_Return);
  EXPECT_EQ(Marked(), std::vector<int>{kDB});
  EXPECT_EQ(Focused(), controls.RH);
}

TEST_F(FieldMarks, LongResultShowsFromItsStartWithTheFullText) {
  Calculate({"100", "100"});
  const QString x = controls.X->text();
  ASSERT_GT(x.size(), 7) << x.toStdString();
  EXPECT_TRUE(ui::TextIsCut(*controls.X));
  EXPECT_EQ(controls.X->cursorPosition(), 0);
  EXPECT_TRUE(controls.X->toolTip().startsWith(x)) << controls.X->toolTip().toStdString();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(controls.X);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Value), x);
  // Entered, it is selected whole and still shows its start.
  controls.X->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(controls.X->selectedText(), x);
  EXPECT_EQ(controls.X->cursorPosition(), 0);
  // A field that fits has no tooltip.
  EXPECT_FALSE(ui::TextIsCut(*controls.DB));
  EXPECT_TRUE(controls.DB->toolTip().isEmpty());
}

TEST_F(FieldMarks, TypedTextShowsFromItsStartOnceLeft) {
  Type(QStringLiteral("-123456789.123"));
  EXPECT_GT(controls.DB->cursorPosition(), 0);
  Press(Qt::Key_Tab);
  EXPECT_EQ(controls.DB->cursorPosition(), 0);
  EXPECT_EQ(controls.DB->toolTip(), QStringLiteral("-123456789.123"));
}

}  // namespace
}  // namespace vaporin::testing_support
