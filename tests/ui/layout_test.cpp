// The window as built: geometry, stacking, texts, fonts and initial states.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "tests/ui/window_fixture.h"

namespace vaporin::testing_support {
namespace {

class Layout : public WindowTest {
 protected:
  void SetUp() override { Open(); }
};

TEST_F(Layout, StartsEmptyWithTheCommandsDisabled) {
  EXPECT_EQ(Texts(), QStringList(6, QString()));
  EXPECT_FALSE(form->CAL->isEnabled());
  EXPECT_FALSE(form->AC->isEnabled());
  EXPECT_FALSE(form->CB->isEnabled());
  EXPECT_TRUE(form->OFF->isEnabled());
  EXPECT_TRUE(form->Button1->isEnabled());
  EXPECT_TRUE(form->GroupBox1->isVisible());
  EXPECT_EQ(form->SI->ItemIndex(), 0);
  EXPECT_FALSE(form->DisTop->isChecked());
  EXPECT_FALSE(form->SIMode);
  EXPECT_TRUE(form->ClipText.isEmpty());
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
  EXPECT_EQ(form->childAt(3, 10), form->GroupBox1);
  EXPECT_EQ(form->childAt(3, 60), form->GroupBox1);
  // The credit's dark layer lies over the light one.
  EXPECT_EQ(form->childAt(20, 146), form->tessaro_f);
}

TEST_F(Layout, LabelsNameTheirFieldsAndEndWhereTheyBegin) {
  const std::pair<QLabel*, QLineEdit*> pairs[] = {
      {form->Label2, form->DB}, {form->Label3, form->RH}, {form->Label4, form->X},
      {form->Label5, form->H},  {form->Label6, form->WB}, {form->Label7, form->V}};
  for (const auto& [label, field] : pairs) {
    EXPECT_EQ(label->buddy(), field) << label->objectName().toStdString();
    EXPECT_EQ(label->geometry().right() + 1, 128) << label->objectName().toStdString();
    EXPECT_EQ(label->y(), field->y() + 4) << label->objectName().toStdString();
    EXPECT_GE(label->x(), 0) << label->objectName().toStdString();
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
  }
}

TEST_F(Layout, Label5KeepsItsRightEdgeAcrossUnitChanges) {
  const int conventionalWidth = form->Label5->width();
  form->SI->SetItemIndex(1);
  EXPECT_EQ(form->Label5->text(), QStringLiteral("・比ｴﾝﾀﾙﾋﾟ H[kJ/kg]："));
  EXPECT_EQ(form->Label5->geometry().right() + 1, 128);
  EXPECT_LT(form->Label5->width(), conventionalWidth);
  form->SI->SetItemIndex(0);
  EXPECT_EQ(form->Label5->geometry().right() + 1, 128);
  EXPECT_EQ(form->Label5->width(), conventionalWidth);
}

TEST_F(Layout, HintsOnTheSevenControlsOnly) {
  EXPECT_EQ(form->CAL->toolTip(), QStringLiteral("計算実行"));
  EXPECT_EQ(form->AC->toolTip(), QStringLiteral("オールクリア"));
  EXPECT_EQ(form->CB->toolTip(), QStringLiteral("クリップボードにコピー"));
  EXPECT_EQ(form->OFF->toolTip(), QStringLiteral("プログラム終了"));
  EXPECT_EQ(form->Button1->toolTip(), QStringLiteral("設定変更"));
  EXPECT_EQ(form->tessaro_b->toolTip(), QStringLiteral("最新バージョンをチェック！"));
  EXPECT_EQ(form->tessaro_f->toolTip(), QStringLiteral("最新バージョンをチェック！"));
  for (QWidget* other : {static_cast<QWidget*>(form->DB), static_cast<QWidget*>(form->SI),
                         static_cast<QWidget*>(form->DisTop), static_cast<QWidget*>(form->Label2)})
    EXPECT_TRUE(other->toolTip().isEmpty());
}

TEST_F(Layout, FontsAndStyle) {
  const struct {
    QWidget* widget;
    int pixelSize;
    bool bold;
  } cases[] = {
      {form->Label2, 12, false}, {form->GroupBox1, 12, false}, {form->SI->Button(1), 12, false},
      {form->DB, 12, true},      {form->CAL, 12, true},        {form->tessaro_f, 11, true}};
  for (const auto& c : cases) {
    const QFont font = c.widget->font();
    EXPECT_EQ(font.pixelSize(), c.pixelSize) << c.widget->objectName().toStdString();
    EXPECT_EQ(font.bold(), c.bold) << c.widget->objectName().toStdString();
    EXPECT_TRUE(font.families().contains(QStringLiteral("IPAPGothic")));
    EXPECT_EQ(c.widget->style()->name().toLower(), QStringLiteral("windows"));
  }
}

}  // namespace
}  // namespace vaporin::testing_support
