#include "chartview/chart_text.h"
#include "chartview/chart_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "chart/chart_frame.h"
#include "chartview/chart_view.h"
#include "engine/state_solver.h"
#include "tests/support/recording_seams.h"

namespace vaporin::chartview {
namespace {

class RecordingHost final : public ChartHost {
 public:
  void EnterDryBulbAndHumidity(double db, double x) override { entered.emplace_back(db, x); }
  std::vector<std::pair<double, double>> entered;
};
class AnsweringSavePath final : public SavePathSeam {
 public:
  QString AskSavePath(QWidget*, const QString&) override {
    ++asked;
    return answer;
  }
  QString answer;
  int asked = 0;
};
class RecordingImages final : public ImageClipboardSeam {
 public:
  void SetImage(const QImage& image) override { images.push_back(image); }
  std::vector<QImage> images;
};

class ChartWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(1000, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void AddRoomAir() {
    MoistAirState s = window.Model().Constants();
    SolveState(s, 1, 25.0, 50.0);
    window.AddState(chart::MarkOf(s, SolveOutcome::kFound));
  }
  // The view's pixel of a chart point.
  QPoint PixelOf(chart::ChartPoint p) {
    const ChartView* view = window.View();
    const chart::ChartFrame frame(view->width(), view->height(), window.Model().Range());
    const chart::PixelPoint px = frame.ToPixel(p);
    return {static_cast<int>(std::floor(px.px)), static_cast<int>(std::floor(px.py))};
  }

  testing_support::RecordingBoxes boxes;
  AnsweringSavePath savePath;
  RecordingImages images;
  RecordingHost host;
  ChartWindow window{ChartSeams{boxes, savePath, images}, host};
};

// The title names the total pressure the chart is drawn at.
TEST(ChartHeadingText, NamesThePressure) {
  const struct {
    double mmHg;
    chart::EnthalpyUnit unit;
    const char* text;
  } cases[] = {
      {760.0, chart::EnthalpyUnit::kKcalPerKg, "湿り空気線図  760 mmHg"},
      {760.0, chart::EnthalpyUnit::kKilojoulesPerKg, "湿り空気線図  101.325 kPa"},
      {760.0 * 84.5 / 101.325, chart::EnthalpyUnit::kKcalPerKg, "湿り空気線図  633.8 mmHg"},
      {760.0 * 84.5 / 101.325, chart::EnthalpyUnit::kKilojoulesPerKg, "湿り空気線図  84.5 kPa"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChartHeading(c.mmHg, c.unit, QStringLiteral(".")), QString::fromUtf8(c.text));
  }
}

TEST_F(ChartWindowTest, HoverReadsOutThePairDryBulbWithHumidity) {
  QTest::mouseMove(window.View(), PixelOf({25.0, 0.00987}));
  QCoreApplication::processEvents();
  const QString text = window.ReadoutLabel()->text();
  // The calculator's decimals: 2, 2, 5, 2, 2 and 4; the dew point with 2.
  const QRegularExpression format(
      QStringLiteral("^DB (\\d+\\.\\d\\d) ℃  RH (\\d+\\.\\d\\d) %  X (0\\.\\d{5}) kg/kg'  "
                     "H (\\d+\\.\\d\\d) kcal/kg  WB (\\d+\\.\\d\\d) ℃  V (0\\.\\d{4}) m³/kg  "
                     "DP (\\d+\\.\\d\\d) ℃$"));
  const QRegularExpressionMatch match = format.match(text);
  ASSERT_TRUE(match.hasMatch()) << text.toStdString();
  // One pixel is about 0.07 degC and 0.00005 kg/kg' here.
  EXPECT_NEAR(match.captured(1).toDouble(), 25.0, 0.1);
  EXPECT_NEAR(match.captured(2).toDouble(), 50.0, 0.5);
  EXPECT_NEAR(match.captured(5).toDouble(), 17.88, 0.1);
  EXPECT_NEAR(match.captured(7).toDouble(), 13.86, 0.1);
  // Following the unit system, with the calculator's decimal separator.
  window.SetUnit(chart::EnthalpyUnit::kKilojoulesPerKg);
  window.SetDecimalSeparator(QStringLiteral(","));
  QTest::mouseMove(window.View(), PixelOf({25.0, 0.00987}) + QPoint(1, 0));
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.ReadoutLabel()->text().contains(QStringLiteral("kJ/kg")));
  EXPECT_TRUE(window.ReadoutLabel()->text().startsWith(QStringLiteral("DB 25,")));
  // Off the plot: the hint again.
  QTest::mouseMove(window.View(), QPoint(2, 2));
  QCoreApplication::processEvents();
  EXPECT_FALSE(window.ReadoutLabel()->text().startsWith(QStringLiteral("DB")));
}

// Above saturation the readout names every reason the state is not real
// air: the text wraps, the window keeps the size the user gave it and the
// chart stays where it was.
TEST_F(ChartWindowTest, ALongReadoutNeitherWidensTheWindowNorMovesTheChart) {
  window.resize(600, 500);
  QCoreApplication::processEvents();
  const QSize before = window.size();
  QTest::mouseMove(window.View(), PixelOf({25.0, 0.008}));
  QCoreApplication::processEvents();
  ASSERT_TRUE(window.ReadoutLabel()->text().startsWith(QStringLiteral("DB")));
  const QRect chartBefore = window.View()->geometry();
  QTest::mouseMove(window.View(), PixelOf({25.0, 0.028}));
  QCoreApplication::processEvents();
  ASSERT_TRUE(window.ReadoutLabel()->text().contains(QStringLiteral("100 %")))
      << window.ReadoutLabel()->text().toStdString();
  QCoreApplication::processEvents();
  EXPECT_EQ(window.size(), before);
  EXPECT_LE(window.minimumSizeHint().width(), before.width());
  EXPECT_EQ(window.View()->geometry(), chartBefore);
  // Both lines of the wrapped text are on show.
  const QLabel* readout = window.ReadoutLabel();
  EXPECT_GE(readout->contentsRect().height(),
            readout->heightForWidth(readout->width()) - readout->contentsMargins().top() -
                readout->contentsMargins().bottom());
}

// Panning from the keyboard moves the chart under a pointer that stays:
// the readout follows what the pointer is over now.
TEST_F(ChartWindowTest, KeyboardPanRenewsTheReadout) {
  const QPoint at = PixelOf({25.0, 0.00987});
  QTest::mouseMove(window.View(), at);
  QCoreApplication::processEvents();
  const QString before = window.ReadoutLabel()->text();
  ASSERT_TRUE(before.startsWith(QStringLiteral("DB 2"))) << before.toStdString();
  window.View()->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(window.View(), Qt::Key_Left);
  QCoreApplication::processEvents();
  EXPECT_NE(window.ReadoutLabel()->text(), before);
  EXPECT_EQ(window.ReadoutLabel()->text(), window.View()->ReadoutAt(at));
}

TEST_F(ChartWindowTest, DoubleClickHandsTheFieldValuesToTheCalculator) {
  const QPoint at = PixelOf({20.0, 0.008});
  const auto expected = window.View()->PointAt(at);
  ASSERT_TRUE(expected);
  QTest::mouseDClick(window.View(), Qt::LeftButton, {}, at);
  ASSERT_EQ(host.entered.size(), 1u);
  EXPECT_EQ(host.entered[0].first, expected->db);
  EXPECT_EQ(host.entered[0].second, expected->x);
  EXPECT_NEAR(expected->db, 20.0, 0.1);
  EXPECT_EQ(expected->db, std::round(expected->db * 100) / 100);  // as "20.03" reads
}

TEST_F(ChartWindowTest, ToolbarButtonsHaveNamesAndDoTheirWork) {
  QStringList names;
  for (QAction* action : window.ToolBar()->actions())
    names << window.ToolBar()->widgetForAction(action)->accessibleName();
  EXPECT_EQ(names, (QStringList{QStringLiteral("軌跡を消去"), QStringLiteral("範囲をリセット"),
                                QStringLiteral("保存"), QStringLiteral("コピー")}));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("湿り空気線図 — Vaporin"));
  EXPECT_EQ(window.View()->accessibleName(), QStringLiteral("湿り空気線図"));
  QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(window.View());
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->role(), QAccessible::Chart);

  AddRoomAir();
  AddRoomAir();
  EXPECT_TRUE(window.View()->accessibleDescription().contains(QStringLiteral("RH 50.00 %")));
  EXPECT_EQ(window.Model().History().Trail().size(), 1u);
  QTest::mouseClick(window.ToolBar()->widgetForAction(window.ToolBar()->actions()[0]),
                    Qt::LeftButton);
  EXPECT_TRUE(window.Model().History().Trail().empty());

  window.Model().SetRange(chart::Zoomed(window.Model().Range(), 0.5, {0.0, 0.005}));
  window.ResetRange();
  EXPECT_EQ(window.Model().Range(), chart::kDefaultRange);
}

// Shrunk as far as it goes, the window still shows every command whole and
// a chart whose legend fits.
TEST_F(ChartWindowTest, AtItsSmallestEveryCommandIsOnShow) {
  window.resize(200, 150);
  QCoreApplication::processEvents();
  EXPECT_GE(window.width(), window.minimumWidth());
  EXPECT_GE(window.minimumWidth(), 560);
  EXPECT_GE(window.minimumHeight(), 400);
  window.resize(window.minimumSize());
  QCoreApplication::processEvents();
  const QToolBar* bar = window.ToolBar();
  for (QAction* action : bar->actions()) {
    const QWidget* button = bar->widgetForAction(action);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible()) << action->objectName().toStdString();
    EXPECT_TRUE(bar->rect().contains(button->geometry())) << action->objectName().toStdString();
  }
  EXPECT_GE(window.View()->width(), 560);  // the legend's narrowest
}

TEST_F(ChartWindowTest, CtrlSSavesWhereTheUserSaysAndCtrlCCopiesTheImage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  savePath.answer = dir.filePath("chart.png");
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(savePath.asked, 1);
  EXPECT_EQ(QImage(savePath.answer).size(), window.View()->size());

  savePath.answer.clear();  // cancelled: nothing written, nothing shown
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(boxes.shown.empty());

  savePath.answer = dir.filePath("missing/chart.svg");
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("画像を保存できませんでした")));
  EXPECT_EQ(boxes.shown[0].icon, platform::MessageIcon::Error);

  QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
  ASSERT_EQ(images.images.size(), 1u);
  EXPECT_EQ(images.images[0].size(), window.View()->size());
}

TEST_F(ChartWindowTest, WheelZoomsAboutThePointerAndDragPans) {
  const chart::ChartRange before = window.Model().Range();
  const QPoint at = PixelOf({20.0, 0.01});
  QWheelEvent wheel(at, window.View()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(window.View(), &wheel);
  const chart::ChartRange zoomed = window.Model().Range();
  EXPECT_LT(zoomed.DbSpan(), before.DbSpan());
  EXPECT_TRUE(zoomed.Contains({20.0, 0.01}));

  QTest::mousePress(window.View(), Qt::LeftButton, {}, at);
  QTest::mouseMove(window.View(), at + QPoint(100, 0));
  QTest::mouseRelease(window.View(), Qt::LeftButton, {}, at + QPoint(100, 0));
  EXPECT_LT(window.Model().Range().dbMin, zoomed.dbMin);  // dragged right: colder air in view
}

TEST_F(ChartWindowTest, KeysZoomPanAndReset) {
  window.View()->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(window.View(), Qt::Key_Plus);
  const chart::ChartRange in = window.Model().Range();
  EXPECT_LT(in.DbSpan(), chart::kDefaultRange.DbSpan());
  QTest::keyClick(window.View(), Qt::Key_Left);
  EXPECT_LT(window.Model().Range().dbMin, in.dbMin);
  QTest::keyClick(window.View(), Qt::Key_Up);
  EXPECT_GT(window.Model().Range().xMax, in.xMax);
  QTest::keyClick(window.View(), Qt::Key_Home);
  EXPECT_EQ(window.Model().Range(), chart::kDefaultRange);
}

}  // namespace
}  // namespace vaporin::chartview
