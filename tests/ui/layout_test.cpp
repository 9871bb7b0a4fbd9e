// The window as built: geometry, stacking, texts, fonts and initial states.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "text/message_catalog.h"

#include "tests/ui/window_fixture.h"

namespace vaporin::testing_support {
namespace {

class Layout : public WindowTest {
 protected:
  void SetUp() override { Open(); }
};

TEST_F(Layout, StartsEmptyWithTheCommandsDisabled) {
  EXPECT_EQ(Texts(), QStringList(6, QString()));
  EXPECT_FALSE(controls.CAL->isEnabled());
  EXPECT_FALSE(controls.AC->isEnabled());
  EXPECT_FALSE(controls.CB->isEnabled());
  EXPECT_TRUE(controls.OFF->isEnabled());
  EXPECT_TRUE(controls.Button1->isEnabled());
  EXPECT_TRUE(controls.GroupBox1->isVisible());
  EXPECT_EQ(controls.SI->ItemIndex(), 0);
  EXPECT_FALSE(controls.DisTop->isChecked());
  EXPECT_FALSE(form->SIUnits());
  EXPECT_TRUE(form->TextForClipboard().isEmpty());
  EXPECT_EQ(shell.restores, 1);
}

TEST_F(Layout, FixedWindowWithoutMaximise) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Vaporin Ver1.02b"));
  EXPECT_EQ(form->size(), QSize(227, 153));
  EXPECT_EQ(form->minimumSize(), QSize(227, 153));
  EXPECT_EQ(form->maximumSize(), QSize(227, 153));
  const Qt::WindowFlags flags = form->windowFlags();
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(form->windowIcon().isNull());
}

TEST_F(Layout, ControlsSitAtTheirLayoutPositions) {
  const struct {
    const char* name;
    QRect geometry;
  } cases[] = {
      {"tessaro_b", {8, 140, 166, 11}}, {"tessaro_f", {9, 141, 166, 11}},
      {"SI", {0, 0, 185, 41}},          {"CAL", {192, 6, 33, 25}},
      {"AC", {192, 37, 33, 25}},        {"CB", {192, 67, 33, 25}},
      {"OFF", {192, 128, 33, 25}},      {"Button1", {192, 98, 33, 25}},
      {"GroupBox2", {0, 48, 185, 41}},  {"DisTop", {16, 16, 113, 17}},
      {"GroupBox1", {0, 0, 185, 137}},  {"DB", {128, 16, 54, 20}},
      {"RH", {128, 35, 54, 20}},        {"X", {128, 53, 54, 20}},
      {"H", {128, 72, 54, 20}},         {"WB", {128, 90, 54, 20}},
      {"V", {128, 109, 54, 20}},
  };
  for (const auto& c : cases) {
    const auto* widget = form->findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(widget, nullptr) << c.name;
    EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
  }
}

TEST_F(Layout, InputPanelCoversTheSettingsPanel) {
  EXPECT_EQ(form->childAt(3, 10), controls.GroupBox1);
  EXPECT_EQ(form->childAt(3, 60), controls.GroupBox1);
  // The credit's dark layer lies over the light one.
  EXPECT_EQ(form->childAt(20, 146), controls.tessaro_f);
}

TEST_F(Layout, LabelsNameTheirFieldsAndEndWhereTheyBegin) {
  const std::pair<QLabel*, QLineEdit*> pairs[] = {
      {controls.Label2, controls.DB}, {controls.Label3, controls.RH},
      {controls.Label4, controls.X},  {controls.Label5, controls.H},
      {controls.Label6, controls.WB}, {controls.Label7, controls.V}};
  for (const auto& [label, field] : pairs) {
    EXPECT_EQ(label->buddy(), field) << label->objectName().toStdString();
    EXPECT_EQ(label->geometry().right() + 1, 128) << label->objectName().toStdString();
    EXPECT_EQ(label->y(), field->y() + 4) << label->objectName().toStdString();
    EXPECT_GE(label->x(), 0) << label->objectName().toStdString();
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
  }
}

TEST_F(Layout, Label5KeepsItsRightEdgeAcrossUnitChanges) {
  const int conventionalWidth = controls.Label5->width();
  controls.SI->SetItemIndex(1);
  EXPECT_EQ(controls.Label5->text(), QStringLiteral("・比ｴﾝﾀﾙﾋﾟ H[kJ/kg]："));
  EXPECT_EQ(controls.Label5->geometry().right() + 1, 128);
  EXPECT_LT(controls.Label5->width(), conventionalWidth);
  controls.SI->SetItemIndex(0);
  EXPECT_EQ(controls.Label5->geometry().right() + 1, 128);
  EXPECT_EQ(controls.Label5->width(), conventionalWidth);
}

TEST_F(Layout, HintsOnTheSevenControlsOnly) {
  EXPECT_EQ(controls.CAL->toolTip(), QStringLiteral("計算実行"));
  EXPECT_EQ(controls.AC->toolTip(), QStringLiteral("オールクリア"));
  EXPECT_EQ(controls.CB->toolTip(), QStringLiteral("クリップボードにコピー"));
  EXPECT_EQ(controls.OFF->toolTip(), QStringLiteral("プログラム終了"));
  EXPECT_EQ(controls.Button1->toolTip(), QStringLiteral("設定変更"));
  EXPECT_EQ(controls.tessaro_b->toolTip(), QStringLiteral("最新バージョンをチェック！"));
  EXPECT_EQ(controls.tessaro_f->toolTip(), QStringLiteral("最新バージョンをチェック！"));
  for (QWidget* other :
       {static_cast<QWidget*>(controls.DB), static_cast<QWidget*>(controls.SI),
        static_cast<QWidget*>(controls.DisTop), static_cast<QWidget*>(controls.Label2)})
    EXPECT_TRUE(other->toolTip().isEmpty());
}

TEST_F(Layout, FontsAndStyle) {
  const struct {
    QWidget* widget;
    int pixelSize;
    bool bold;
  } cases[] = {{controls.Label2, 12, false},
               {controls.GroupBox1, 12, false},
               {controls.SI->Button(1), 12, false},
               {controls.DB, 12, true},
               {controls.CAL, 12, true},
               {controls.tessaro_f, 11, true}};
  for (const auto& c : cases) {
    const QFont font = c.widget->font();
    EXPECT_EQ(font.pixelSize(), c.pixelSize) << c.widget->objectName().toStdString();
    EXPECT_EQ(font.bold(), c.bold) << c.widget->objectName().toStdString();
    EXPECT_TRUE(font.families().contains(QStringLiteral("IPAPGothic")));
    EXPECT_EQ(c.widget->style()->name().toLower(), QStringLiteral("windows"));
  }
}

// Every item of the two lists on SET fits its list's text field, beside the
// arrow, in either language and every unit system (the altitude item names
// feet under IP).
class ListsFit : public WindowTest {
 protected:
  void ExpectEveryItemFits() {
    Open();
    for (const int system : {0, 1, 2}) {
      controls.SI->SetItemIndex(system);
      for (const char* name : {"Language", "PressureUnit"}) {
        QComboBox* list = ControlNamed<QComboBox>(*form, name);
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, list);
        // The label is drawn one pixel in from either side of the field.
        for (int k = 0; k < list->count(); ++k)
          EXPECT_LE(list->fontMetrics().horizontalAdvance(list->itemText(k)), field.width() - 2)
              << name << " " << list->itemText(k).toStdString() << " in system " << system;
      }
    }
  }
};

TEST_F(ListsFit, InJapanese) { ExpectEveryItemFits(); }

TEST_F(ListsFit, InEnglish) {
  text::SetMessageLanguage(text::Language::kEnglish);
  ExpectEveryItemFits();
  text::SetMessageLanguage(text::Language::kJapanese);
}

}  // namespace
}  // namespace vaporin::testing_support
