// The settings panel, unit switching, stay-on-top, the maker's link, and the
// way out through OFF and the close box.
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include "tests/ui/window_fixture.h"

namespace vaporin::testing_support {
namespace {

using SettingsPanel = WindowTest;

struct Enabled {
  bool cal, ac, cb;
  bool operator==(const Enabled&) const = default;
};

Enabled Commands(const ui::TForm1& form) {
  const FormControls controls(form);
  return {controls.CAL->isEnabled(), controls.AC->isEnabled(), controls.CB->isEnabled()};
}

TEST_F(SettingsPanel, SetSavesAndRestoresTheCommandStates) {
  Open();
  const struct {
    QStringList texts;
    bool enterDB;
    Enabled before;
  } cases[] = {
      {{}, false, {false, false, false}},
      {{"25", "50"}, true, {true, true, true}},
      {{"25"}, false, {false, true, false}},
  };
  for (const auto& c : cases) {
    SetTexts(c.texts);
    if (c.enterDB) {
      controls.V->setFocus(Qt::OtherFocusReason);
      controls.DB->setFocus(Qt::TabFocusReason);
    }
    ASSERT_EQ(Commands(*form), c.before);
    Click(controls.Button1);
    EXPECT_TRUE(controls.GroupBox1->isHidden());
    EXPECT_TRUE(controls.SI->isVisible());
    EXPECT_TRUE(controls.DisTop->isVisible());
    EXPECT_EQ(Commands(*form), Enabled({false, false, false}));
    Click(controls.Button1);
    EXPECT_TRUE(controls.GroupBox1->isVisible());
    EXPECT_EQ(Commands(*form), c.before);
    EXPECT_EQ(Texts().mid(0, c.texts.size()), c.texts);
    Click(controls.AC);
  }
}

TEST_F(SettingsPanel, UnitSwitchWhileOpenKeepsTheCommandsOff) {
  Open();
  SetTexts({"20", "", "", "10"});
  Click(controls.Button1);
  Click(controls.SI->Button(1));
  EXPECT_EQ(controls.SI->ItemIndex(), 1);
  EXPECT_TRUE(form->SIUnits());
  EXPECT_EQ(controls.H->text(), QStringLiteral("41.87"));
  EXPECT_EQ(Commands(*form), Enabled({false, false, false}));
  Click(controls.Button1);
  EXPECT_EQ(Commands(*form), Enabled({true, true, false}));
  EXPECT_NEAR(form->CurrentState().SecondValue, 41.87 / 4.1868, 1e-12);
}

TEST_F(SettingsPanel, EnthalpyRoundTrips) {
  Open();
  const struct {
    QString typed;
    QStringList afterSwitches;  // SI, conventional, SI
  } cases[] = {
      {"1", {"4.19", "1.00", "4.19"}},
      {"1.234", {"5.17", "1.23", "5.15"}},
      {"abc", {"abc", "abc", "abc"}},
      {".", {"0.00", "0.00", "0.00"}},
      {"", {"", "", ""}},
  };
  for (const auto& c : cases) {
    controls.SI->SetItemIndex(0);
    controls.H->setText(c.typed);
    QStringList seen;
    for (int index : {1, 0, 1}) {
      controls.SI->SetItemIndex(index);
      seen << controls.H->text();
    }
    EXPECT_EQ(seen, c.afterSwitches) << c.typed.toStdString();
  }
  // Selecting the item already selected converts nothing.
  controls.H->setText(QStringLiteral("1"));
  controls.SI->SetItemIndex(1);
  EXPECT_EQ(controls.H->text(), QStringLiteral("1"));
}

TEST_F(SettingsPanel, CaptionsFollowTheUnitSystem) {
  shell.restoreSI = true;
  Open();
  EXPECT_TRUE(form->SIUnits());
  EXPECT_EQ(controls.SI->ItemIndex(), 1);
  EXPECT_EQ(controls.Label5->text(), QStringLiteral("・比ｴﾝﾀﾙﾋﾟ H[kJ/kg]："));
  EXPECT_EQ(controls.GroupBox1->title(), QStringLiteral("二つの状態値を入力(101.325kPa)"));
  controls.SI->SetItemIndex(0);
  EXPECT_FALSE(form->SIUnits());
  EXPECT_EQ(controls.Label5->text(), QStringLiteral("・比ｴﾝﾀﾙﾋﾟ H[kcal/kg]："));
  EXPECT_EQ(controls.GroupBox1->title(), QStringLiteral("二つの状態値を入力(760mmHg)"));
}

// Counts the times a widget is hidden.
class HideCounter : public QObject {
 public:
  int hides = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) ++hides;
    return false;
  }
};

TEST_F(SettingsPanel, StayOnTopFollowsTheCheckAndKeepsThePlace) {
  Open();
  const QPoint at = form->pos();
  HideCounter counter;
  form->installEventFilter(&counter);
  controls.DisTop->setChecked(true);
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->pos(), at);
  controls.DisTop->setChecked(false);
  EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(form->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->pos(), at);
  // A window hidden and shown again comes back without the keyboard focus
  // under X: the style changes on the window as it stands.
  EXPECT_EQ(counter.hides, 0);
}

TEST_F(SettingsPanel, CreditLineOffersTheHomePage) {
  Open();
  boxes.answer = platform::MessageAnswer::Cancel;
  Click(controls.tessaro_b);
  EXPECT_TRUE(urls.opened.isEmpty());
  boxes.answer = platform::MessageAnswer::Ok;
  Click(controls.tessaro_f);
  EXPECT_EQ(urls.opened, QStringList{QStringLiteral("https://tessaro.example/vaporin/")});
  ASSERT_EQ(boxes.shown.size(), 2u);
  for (const ShownBox& box : boxes.shown) {
    EXPECT_EQ(box.text, QStringLiteral("ﾎｰﾑﾍﾟｰｼﾞをﾁｪｯｸしますか？"));
    EXPECT_EQ(box.caption, QStringLiteral("Vaporin ﾒｯｾｰｼﾞ"));
    EXPECT_EQ(box.icon, platform::MessageIcon::None);
    EXPECT_EQ(box.buttons, platform::MessageButtons::OkCancel);
  }
}

TEST_F(SettingsPanel, HomePageNobodyOpensIsShownInABox) {
  Open();
  urls.taken = false;
  Click(controls.tessaro_b);
  ASSERT_EQ(urls.opened.size(), 1);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("https://tessaro.example/vaporin/")));
  EXPECT_EQ(boxes.shown[1].buttons, platform::MessageButtons::Ok);
  EXPECT_EQ(boxes.shown[1].caption, QStringLiteral("Vaporin ﾒｯｾｰｼﾞ"));
}

TEST_F(SettingsPanel, OffAndCloseSaveThenEnd) {
  Open();
  Click(controls.OFF);
  EXPECT_EQ(shell.saves, 1);
  EXPECT_EQ(shell.endStatuses, std::vector<int>{1});
  EXPECT_FALSE(form->close());
  EXPECT_EQ(shell.saves, 2);
  EXPECT_EQ(shell.endStatuses, std::vector<int>({1, 1}));
  EXPECT_TRUE(form->isVisible());
}

// The shell reports a failed save itself; the window adds no box of its own
// and ends the process as after any save, so it can always be closed.
TEST_F(SettingsPanel, FailedSaveStillEndsWithOne) {
  Open();
  shell.failSave = true;
  EXPECT_FALSE(form->close());
  EXPECT_EQ(shell.failedSaves, 1);
  EXPECT_EQ(shell.endStatuses, std::vector<int>{1});
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace vaporin::testing_support
