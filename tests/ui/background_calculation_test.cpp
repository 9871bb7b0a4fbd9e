// The calculation on the worker thread: what the window looks like and
// accepts while it runs, its cancel, and the ways out during it.
#include <thread>

#include <QApplication>
#include <QLabel>
#include <QCursor>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "engine/state_solver.h"
#include "tests/ui/window_fixture.h"

namespace vaporin::testing_support {
namespace {

const QStringList kRoomAir = {"25.00", "50.00", "0.00987", "12.01", "17.88", "0.8580"};
const QString kTitle = QStringLiteral("Vaporin Ver1.02b");

bool WaitCursorShown() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// Counts the window's title changes.
class TitleChanges : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowTitleChange) ++count;
    return false;
  }
};

class BackgroundCalculation : public WindowTest {
 protected:
  void SetUp() override { Open(); }

  // A click as the window system delivers it: to the native window first.
  void ClickThroughTheWindow(QWidget* target) {
    const QPoint at = target->mapTo(form.get(), target->rect().center());
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
  }

  // Starts DB 25, RH 50 by Enter in RH with the solver held, and waits until
  // the worker is inside the solve.
  void StartHeld() {
    solver.Hold();
    controls.DB->setFocus(Qt::OtherFocusReason);
    Type(QStringLiteral("25"));
    Press(Qt::Key_Tab);
    Type(QStringLiteral("50"));
    Press(Qt::Key_Return);
    ASSERT_TRUE(form->Calculating());
    solver.AwaitWaiting();
  }
};

TEST_F(BackgroundCalculation, FastResultShowsNoBusyState) {
  TitleChanges titles;
  form->installEventFilter(&titles);
  QElapsedTimer clock;
  clock.start();
  CalculateRoomAir();
  const qint64 took = clock.elapsed();
  EXPECT_EQ(Texts(), kRoomAir);
  // Within 150 ms (a loaded machine may take longer) nothing else changed.
  if (took < 150) {
    EXPECT_EQ(titles.count, 0) << took << " ms";
  }
  EXPECT_EQ(form->windowTitle(), kTitle);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(Focused(), controls.X);
}

TEST_F(BackgroundCalculation, SlowResultShowsProgressAndRestoresTitleAndCursor) {
  StartHeld();
  // Nothing shows in the first 150 ms.
  EXPECT_EQ(form->windowTitle(), kTitle);
  EXPECT_FALSE(WaitCursorShown());
  ASSERT_TRUE(QTest::qWaitFor([] { return WaitCursorShown(); }, 2000));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Vaporin Ver1.02b — 計算中 37%"));
  // The typed fields are untouched while it runs.
  EXPECT_EQ(Texts(), QStringList({"25", "50", "", "", "", ""}));

  solver.Release();
  Settle();
  EXPECT_EQ(Texts(), kRoomAir);
  EXPECT_EQ(form->windowTitle(), kTitle);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Enter moves on once the result is shown.
  EXPECT_EQ(Focused(), controls.X);
  EXPECT_TRUE(boxes.shown.empty());
}

// Inside the window too: the status line over the credit line with the share
// and how to stop, the fields and buttons that take no input drawn disabled;
// all as before afterwards.
TEST_F(BackgroundCalculation, SlowResultShowsTheBusyLineInTheWindow) {
  const auto* line = form->findChild<QLabel*>(QStringLiteral("StatusLine"));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isHidden());
  const QColor text = controls.DB->palette().color(QPalette::Active, QPalette::Text);
  const QRect credit = controls.tessaro_b->geometry();
  StartHeld();
  ASSERT_TRUE(QTest::qWaitFor([] { return WaitCursorShown(); }, 2000));
  EXPECT_FALSE(line->isHidden());
  EXPECT_EQ(line->text(), QStringLiteral("計算中 37%　Esc で中止"));
  EXPECT_TRUE(line->geometry().contains(credit));
  for (QWidget* dimmed : std::initializer_list<QWidget*>{controls.DB, controls.CAL, controls.CB})
    EXPECT_EQ(dimmed->palette().color(QPalette::Active, QPalette::WindowText),
              dimmed->palette().color(QPalette::Disabled, QPalette::WindowText))
        << dimmed->objectName().toStdString();
  // AC and OFF stay usable and look it.
  for (QWidget* usable : std::initializer_list<QWidget*>{controls.AC, controls.OFF})
    EXPECT_FALSE(usable->testAttribute(Qt::WA_SetPalette)) << usable->objectName().toStdString();
  solver.Release();
  Settle();
  EXPECT_TRUE(line->isHidden());
  EXPECT_FALSE(controls.DB->testAttribute(Qt::WA_SetPalette));
  EXPECT_EQ(controls.DB->palette().color(QPalette::Active, QPalette::Text), text);
  EXPECT_EQ(Texts(), kRoomAir);
}

TEST_F(BackgroundCalculation, EscAndAllClearCancelAndKeepTheTypedFields) {
  for (const bool byEsc : {true, false}) {
    SetTexts({});
    StartHeld();
    ASSERT_TRUE(QTest::qWaitFor([] { return WaitCursorShown(); }, 2000));
    if (byEsc) {
      QTest::keyClick(controls.RH, Qt::Key_Escape);
    } else {
      QTest::mouseClick(controls.AC, Qt::LeftButton, {}, controls.AC->rect().center());
    }
    EXPECT_FALSE(form->Calculating()) << byEsc;
    EXPECT_EQ(Texts(), QStringList({"25", "50", "", "", "", ""})) << byEsc;
    EXPECT_TRUE(controls.CAL->isEnabled());
    EXPECT_EQ(form->windowTitle(), kTitle);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Focused(), byEsc ? static_cast<QWidget*>(controls.RH) : controls.AC);
    // The worker stops; nothing of it arrives later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return solver.Stopped() == (byEsc ? 1 : 2); }, 2000));
    QTest::qWait(20);
    EXPECT_EQ(Texts(), QStringList({"25", "50", "", "", "", ""}));
    EXPECT_TRUE(boxes.shown.empty());
    solver.Release();
  }
  // The window calculates again.
  Click(controls.CAL);
  EXPECT_EQ(Texts(), kRoomAir);
}

TEST_F(BackgroundCalculation, KeysAndClicksWhileRunningChangeNothing) {
  StartHeld();
  QTest::keyClicks(controls.RH, QStringLiteral("7"));
  QTest::keyClick(controls.RH, Qt::Key_Tab);
  QTest::keyClick(controls.RH, Qt::Key_Up);
  for (QWidget* target :
       {static_cast<QWidget*>(controls.X), static_cast<QWidget*>(controls.Button1),
        static_cast<QWidget*>(controls.CAL)}) {
    ClickThroughTheWindow(target);
  }
  EXPECT_EQ(Texts(), QStringList({"25", "50", "", "", "", ""}));
  EXPECT_EQ(Focused(), controls.RH);
  EXPECT_FALSE(controls.GroupBox1->isHidden());
  // Nothing was queued: the result is shown as it came, once.
  solver.Release();
  Settle();
  EXPECT_EQ(Texts(), kRoomAir);
  EXPECT_EQ(solver.Started(), 1);
  EXPECT_FALSE(controls.GroupBox1->isHidden());
  EXPECT_EQ(Focused(), controls.X);
}

TEST_F(BackgroundCalculation, OffAndCloseWhileRunningCancelSaveAndEnd) {
  for (const bool byOff : {true, false}) {
    SetTexts({});
    StartHeld();
    if (byOff) {
      QTest::mouseClick(controls.OFF, Qt::LeftButton, {}, controls.OFF->rect().center());
    } else {
      EXPECT_FALSE(form->close());
    }
    // The worker has ended and the solver's threads are stopped before the
    // save.
    EXPECT_EQ(solver.Stopped(), byOff ? 1 : 2);
    EXPECT_EQ(solver.ThreadStops(), byOff ? 1 : 2);
    EXPECT_EQ(shell.saves, byOff ? 1 : 2);
    EXPECT_EQ(shell.endStatuses, std::vector<int>(byOff ? 1 : 2, 1));
    EXPECT_FALSE(form->Calculating());
    EXPECT_EQ(form->windowTitle(), kTitle);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    solver.Release();
  }
}

TEST_F(BackgroundCalculation, RefusalAndErrorAreShownFromTheGuiThread) {
  SetTexts({"", "", "", "12.01", "17.88"});
  Click(controls.CAL);
  SetTexts({"-273.15", "50"});
  Click(controls.CAL);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].icon, platform::MessageIcon::Information);
  EXPECT_EQ(boxes.shown[1].icon, platform::MessageIcon::Error);
  for (const ShownBox& box : boxes.shown) EXPECT_TRUE(box.onGuiThread);
  // Both solves ran on another thread.
  ASSERT_EQ(solver.Threads().size(), 2u);
  for (const std::thread::id id : solver.Threads()) EXPECT_NE(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace vaporin::testing_support
