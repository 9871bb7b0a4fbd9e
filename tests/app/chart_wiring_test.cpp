#include "app/chart_wiring.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "app/shell.h"
#include "chart/chart_frame.h"
#include "chart/chart_readout.h"
#include "chartview/chart_data_loader.h"
#include "chartview/chart_process_panel.h"
#include "chartview/chart_window.h"
#include "chartview/chart_view.h"
#include "engine/enthalpy_units.h"
#include "platform/number_text.h"
#include "platform/qt_settings_store.h"
#include "tests/support/recording_seams.h"
#include "tests/support/test_files.h"
#include "tests/ui/form_controls.h"
#include "ui/main_window.h"
#include "ui/radio_group.h"
#include "ui/solver_seam.h"

namespace vaporin::app {
namespace {

using testing_support::RecordingBoxes;
using testing_support::RecordingClipboard;
using testing_support::RecordingUrls;

class NoSavePath final : public chartview::SavePathSeam {
 public:
  QString AskSavePath(QWidget*, const QString&) override { return {}; }
};
class NoImages final : public chartview::ImageClipboardSeam {
 public:
  void SetImage(const QImage&) override {}
};

// The calculator with the real shell on a settings file of its own, joined
// to the chart.
class ChartWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath("Vaporin.conf");
  }
  void TearDown() override { Close(); }

  void Open() {
    const auto stores = [this] { return std::make_unique<platform::QtSettingsStore>(path_); };
    shell_ =
        std::make_unique<AppShell>(boxes_, stores, [this](int status) { ends_.push_back(status); });
    wiring_ = std::make_unique<ChartWiring>(*shell_, stores,
                                            chartview::ChartSeams{boxes_, savePath_, images_});
    form_ =
        std::make_unique<ui::TForm1>(ui::FormSeams{boxes_, clipboard_, urls_, *wiring_, solver_});
    form_->FormCreate(form_.get());
    controls_ = testing_support::FormControls(*form_);
    form_->show();
    Activate(form_.get());
    controls_.DB->setFocus(Qt::OtherFocusReason);
    wiring_->ReopenIfWasOpen();
  }
  void Close() {
    form_.reset();
    wiring_.reset();
    shell_.reset();
  }
  static void Activate(QWidget* window) {
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  void PressF2(QWidget* on) { QTest::keyClick(on, Qt::Key_F2); }
  void CalculateRoomAir() {
    controls_.DB->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(controls_.DB, QStringLiteral("25"));
    QTest::keyClick(controls_.DB, Qt::Key_Tab);
    QTest::keyClicks(controls_.RH, QStringLiteral("50"));
    QTest::keyClick(controls_.RH, Qt::Key_Return);
    Settle();
  }
  // The calculation runs on the solver's thread: wait for its result.
  void Settle() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form_->Calculating(); }, 10000));
  }
  QStringList Texts() const {
    QStringList texts;
    for (const QLineEdit* f :
         {controls_.DB, controls_.RH, controls_.X, controls_.H, controls_.WB, controls_.V})
      texts << f->text();
    return texts;
  }
  const chart::StateHistory& History() const { return wiring_->Chart()->Model().History(); }

  QTemporaryDir dir_;
  QString path_;
  RecordingBoxes boxes_;
  RecordingClipboard clipboard_;
  RecordingUrls urls_;
  NoSavePath savePath_;
  NoImages images_;
  std::vector<int> ends_;
  ui::EngineSolver solver_;
  std::unique_ptr<AppShell> shell_;
  std::unique_ptr<ChartWiring> wiring_;
  std::unique_ptr<ui::TForm1> form_;
  testing_support::FormControls controls_;
};

TEST_F(ChartWiringTest, F2OpensAndClosesTheChartAndLeavesTheFieldsAlone) {
  Open();
  CalculateRoomAir();
  const QStringList shown = Texts();
  ASSERT_FALSE(shown[5].isEmpty());
  PressF2(controls_.V);
  ASSERT_TRUE(wiring_->ChartOpen());
  EXPECT_EQ(wiring_->Chart()->windowTitle(), QStringLiteral("湿り空気線図 — Vaporin"));
  EXPECT_EQ(Texts(), shown);  // F2 is no key typed over the display

  Activate(form_.get());
  PressF2(controls_.DB);
  EXPECT_FALSE(wiring_->ChartOpen());

  // From the chart's own window too.
  PressF2(controls_.DB);
  ASSERT_TRUE(wiring_->ChartOpen());
  Activate(wiring_->Chart());
  PressF2(wiring_->Chart());
  EXPECT_FALSE(wiring_->ChartOpen());
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(ChartWiringTest, TheBackgroundMenuOffersTheChart) {
  Open();
  // Right-click on the input panel's frame, outside the fields.
  const QPoint at(6, 130);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, controls_.GroupBox1->mapToGlobal(at));
  QApplication::sendEvent(controls_.GroupBox1, &event);
  QMenu* menu = wiring_->ContextMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("湿り空気線図 (F2)"));
  EXPECT_EQ(menu->actions()[1], form_->DetailsToggle());
  menu->actions()[0]->trigger();
  menu->close();
  EXPECT_TRUE(wiring_->ChartOpen());
}

TEST_F(ChartWiringTest, CalculatedStatesAndTheUnitSystemReachTheChart) {
  Open();
  CalculateRoomAir();  // before the chart was ever opened
  wiring_->OpenChart();
  ASSERT_TRUE(History().Current());
  EXPECT_EQ(History().Current()->db, 25.0);
  EXPECT_EQ(History().Current()->x, form_->CurrentState().X);
  // Judged on the pair that was entered, not on the fields' pair after the
  // results were written: room air is a clean mark.
  EXPECT_TRUE(History().Current()->verdict.Clean());
  EXPECT_EQ(wiring_->Chart()->Model().Unit(), chart::EnthalpyUnit::kKcalPerKg);

  controls_.SI->SetItemIndex(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(wiring_->Chart()->Model().Unit(), chart::EnthalpyUnit::kKilojoulesPerKg);

  Activate(form_.get());
  CalculateRoomAir();
  EXPECT_EQ(History().Current()->number, 2);
  EXPECT_EQ(History().Trail().size(), 1u);
}

// The chart marks the state as the window judged it: RH 76 with WB 0 is
// shown with WB 0.00 while the state found has 0.06, on both.
TEST_F(ChartWiringTest, TheChartMarksTheWindowsJudgedState) {
  Open();
  wiring_->OpenChart();
  Activate(form_.get());
  controls_.RH->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(controls_.RH, QStringLiteral("76"));
  controls_.WB->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(controls_.WB, QStringLiteral("0"));
  QTest::keyClick(controls_.WB, Qt::Key_Return);
  Settle();
  EXPECT_EQ(Texts()[4], QStringLiteral("0.00"));
  EXPECT_FALSE(controls_.WB->toolTip().isEmpty());
  ASSERT_TRUE(History().Current());
  const chart::MarkedState& mark = *History().Current();
  EXPECT_EQ(mark.pairCode, 14);
  EXPECT_EQ(mark.verdict.reasons, unsigned{kSecondNotHeld});
  EXPECT_NEAR(mark.verdict.entries[1].value, 0.06, 0.005);
  EXPECT_TRUE(mark.Warning());
}

// The chart is drawn at the calculator's total pressure, set before or after
// it opens, and its marks carry the dew point.
TEST_F(ChartWiringTest, TheChartFollowsTheCalculatorsPressure) {
  Open();
  ASSERT_TRUE(form_->SetPressure({84.5, PressureUnit::kKPa}));
  CalculateRoomAir();
  wiring_->OpenChart();
  const double mmHg = form_->CurrentState().Pressure;
  EXPECT_EQ(wiring_->Chart()->Model().Pressure(), mmHg);
  EXPECT_NEAR(History().Current()->dp, 13.86, 0.005);
  EXPECT_TRUE(History().Current()->verdict.Clean());
  ASSERT_TRUE(form_->SetPressure({760, PressureUnit::kMmHg}));
  Settle();
  EXPECT_EQ(wiring_->Chart()->Model().Pressure(), 760.0);
}

// A new pressure solves the entry on show again: the fields, the details,
// the chart's current mark (its values on the curves it is drawn on) and
// the process panel's entering air all follow, the mark keeping its number.
// A new unit system writes the same state again, H from the solved value.
// Where the entry no longer solves, the results go and the entry stays.
TEST_F(ChartWiringTest, TheShownStateFollowsThePressureAndTheUnitSystem) {
  RecordingClipboard processClipboard;
  class NoChainPaths final : public chartview::ChainPathSeam {
   public:
    QString AskOpenPath(QWidget*) override { return {}; }
    QString AskSavePath(QWidget*) override { return {}; }
  } paths;
  Open();
  wiring_->SetProcessSeams(chartview::ProcessSeams{processClipboard, paths});
  wiring_->OpenChart();
  auto* panel = wiring_->Chart()->findChild<chartview::ProcessPanel*>();
  ASSERT_NE(panel, nullptr);
  panel->show();
  panel->TypeBox()->setCurrentIndex(1);  // reheat to 40 degC
  panel->ValueEdit(0)->setText(QStringLiteral("40"));
  panel->AddStep();
  Activate(form_.get());
  CalculateRoomAir();
  ASSERT_EQ(Texts(), QStringList({"25.00", "50.00", "0.00987", "12.01", "17.88", "0.8580"}));
  const auto entering = [&] { return panel->Picture().chain->entering.state; };
  ASSERT_TRUE(panel->Picture().chain) << panel->Problem().toStdString();
  EXPECT_EQ(entering().X, form_->CurrentState().X);

  const struct {
    PressureEntry entry;
    QStringList texts;
  } cases[] = {
      {{84.5, PressureUnit::kKPa}, {"25.00", "50.00", "0.01187", "13.23", "17.45", "1.0321"}},
      {{1600, PressureUnit::kKPa, true}, {"25.00", "50.00", "0.01202", "13.31", "17.42", "1.0444"}},
      {{760, PressureUnit::kMmHg}, {"25.00", "50.00", "0.00987", "12.01", "17.88", "0.8580"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(form_->SetPressure(c.entry));
    Settle();
    EXPECT_EQ(Texts(), c.texts) << c.entry.value;
    const MoistAirState& shown = form_->CurrentState();
    ASSERT_TRUE(History().Current());
    const chart::MarkedState& mark = *History().Current();
    EXPECT_EQ(mark.number, 1);
    EXPECT_TRUE(History().Trail().empty());
    EXPECT_EQ(mark.x, shown.X);
    EXPECT_EQ(mark.v, shown.V);
    EXPECT_TRUE(mark.verdict.Clean());
    // The dot lies on the curve its readout names.
    const auto under = chart::ReadoutAt(wiring_->Chart()->Model().Constants(), mark.Point());
    ASSERT_TRUE(under);
    EXPECT_NEAR(under->rh, 50.0, 1e-9) << c.entry.value;
    EXPECT_TRUE(wiring_->Chart()->View()->accessibleDescription().contains(
        QStringLiteral("X ") + c.texts[2]))
        << wiring_->Chart()->View()->accessibleDescription().toStdString();
    ASSERT_TRUE(panel->Picture().chain) << panel->Problem().toStdString();
    EXPECT_EQ(entering().X, shown.X);
    EXPECT_EQ(entering().V, shown.V);
    EXPECT_EQ(panel->Picture().chain->entering.state.Pressure, shown.Pressure);
  }

  // SI: H written from the solved enthalpy, the other fields as they were.
  controls_.SI->SetItemIndex(1);
  const MoistAirState& shown = form_->CurrentState();
  EXPECT_EQ(Texts()[3], platform::FormatFixed(KilojoulesFromKcal(shown, shown.H), 2,
                                              QStringLiteral(".")));
  EXPECT_EQ(Texts()[5], QStringLiteral("0.8580"));
  EXPECT_EQ(History().Current()->number, 1);
  controls_.SI->SetItemIndex(0);
  EXPECT_EQ(Texts()[3], QStringLiteral("12.01"));

  // At 400 hPa water boils near 76 degC: DB 90 is outside the range there.
  Activate(form_.get());
  controls_.DB->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(controls_.DB, QStringLiteral("9"));  // a key over the display clears it
  QTest::keyClicks(controls_.DB, QStringLiteral("0"));
  QTest::keyClick(controls_.DB, Qt::Key_Tab);
  QTest::keyClicks(controls_.RH, QStringLiteral("10"));
  QTest::keyClick(controls_.RH, Qt::Key_Return);
  Settle();
  ASSERT_FALSE(Texts()[5].isEmpty());
  ASSERT_EQ(History().Current()->number, 2);
  const std::size_t boxesBefore = boxes_.shown.size();
  ASSERT_TRUE(form_->SetPressure({40, PressureUnit::kKPa}));
  Settle();
  EXPECT_EQ(Texts(), QStringList({"90.00", "10.00", "", "", "", ""}));
  EXPECT_EQ(boxes_.shown.size(), boxesBefore + 1);  // the range, said once
  EXPECT_FALSE(History().Current());
  EXPECT_EQ(History().Trail().size(), 1u);
  // Nor is the trail's state, solved at 760 mmHg, air to start from here.
  EXPECT_EQ(panel->EnteringBox()->count(), 0);
  EXPECT_FALSE(panel->Picture().chain);
  // The entry stays to be calculated again.
  EXPECT_TRUE(controls_.CAL->isEnabled());
}

TEST_F(ChartWiringTest, DoubleClickOnTheChartTypesDryBulbAndHumidityAndCalculates) {
  Open();
  CalculateRoomAir();
  wiring_->OpenChart();
  chartview::ChartView* view = wiring_->Chart()->View();
  const chart::ChartFrame frame(view->width(), view->height(), wiring_->Chart()->Model().Range());
  const chart::PixelPoint px = frame.ToPixel({20.0, 0.008});
  const QPoint at(static_cast<int>(px.px), static_cast<int>(px.py));
  const auto point = view->PointAt(at);
  ASSERT_TRUE(point);
  QTest::mouseDClick(view, Qt::LeftButton, {}, at);
  Settle();

  // The answer is in the calculator, which comes to the front.
  EXPECT_EQ(QApplication::activeWindow(), form_.get());
  const QStringList texts = Texts();
  EXPECT_EQ(texts[0], platform::FormatFixed(point->db, 2, QStringLiteral(".")));
  EXPECT_EQ(texts[2], platform::FormatFixed(point->x, 5, QStringLiteral(".")));
  EXPECT_FALSE(texts[1].isEmpty());  // calculated: RH, H, WB and V shown
  EXPECT_FALSE(texts[5].isEmpty());
  EXPECT_EQ(form_->CurrentState().PairCode, 2);
  ASSERT_TRUE(History().Current());
  EXPECT_EQ(History().Current()->db, point->db);
  // The readout under the pointer showed the same state.
  EXPECT_TRUE(view->ReadoutAt(at).contains(QStringLiteral("RH ") + texts[1]));
}

// The first time, the chart opens beside the calculator, not over it.
TEST_F(ChartWiringTest, TheChartFirstOpensBesideTheCalculator) {
  Open();
  form_->move(0, 40);
  QCoreApplication::processEvents();
  wiring_->OpenChart();
  QCoreApplication::processEvents();
  const QRect calculator = form_->frameGeometry();
  const QRect chart = wiring_->Chart()->frameGeometry();
  EXPECT_FALSE(chart.contains(calculator.center())) << chart.x() << "," << chart.width();
  EXPECT_GT(chart.left(), calculator.center().x());
  EXPECT_TRUE(form_->screen()->availableGeometry().contains(chart));
}

TEST_F(ChartWiringTest, AnOldSettingsFileReadsAsBefore) {
  {
    QSettings old(path_, QSettings::IniFormat);
    old.setValue("Top", 50);
    old.setValue("Left", 60);
    old.setValue("Width", 227);
    old.setValue("Height", 153);
    old.setValue("SI", 1);
    old.setValue("StayTop", 0);
  }
  Open();
  EXPECT_EQ(form_->pos(), QPoint(60, 50));
  EXPECT_TRUE(form_->SIUnits());
  EXPECT_FALSE(wiring_->ChartOpen());
  platform::QtSettingsStore store(path_);
  const ChartSettings chart = ReadChartSettings(store);
  EXPECT_FALSE(chart.geometry);
  EXPECT_FALSE(chart.open);
  // A session without the chart writes the six values only.
  form_->OFFClick(form_.get());
  QSettings saved(path_, QSettings::IniFormat);
  EXPECT_EQ(saved.allKeys().size(), 6);
}

TEST_F(ChartWiringTest, TheChartsPlaceAndOpennessRoundTrip) {
  Open();
  wiring_->OpenChart();
  wiring_->Chart()->resize(800, 500);
  wiring_->Chart()->move(100, 120);
  const QPoint formAt = form_->pos();
  form_->OFFClick(form_.get());
  EXPECT_EQ(ends_, std::vector<int>{1});
  EXPECT_TRUE(boxes_.shown.empty());
  {
    QSettings saved(path_, QSettings::IniFormat);
    EXPECT_EQ(saved.value("ChartWidth").toInt(), 800);
    EXPECT_EQ(saved.value("ChartOpen").toInt(), 1);
    EXPECT_EQ(saved.value("Left").toInt(), formAt.x());  // the six are still written
  }
  Close();

  Open();
  ASSERT_TRUE(wiring_->ChartOpen());
  EXPECT_EQ(wiring_->Chart()->size(), QSize(800, 500));
  EXPECT_EQ(wiring_->Chart()->pos(), QPoint(100, 120));
  wiring_->CloseChart();
  form_->OFFClick(form_.get());
  Close();

  Open();
  EXPECT_FALSE(wiring_->ChartOpen());
}

TEST_F(ChartWiringTest, AFailedSaveIsReportedOnceWithTheChartOpen) {
  Open();
  PressF2(controls_.DB);
  ASSERT_TRUE(wiring_->ChartOpen());
  // A directory where the settings file belongs: no save can replace it.
  ASSERT_TRUE(QDir().mkpath(path_));
  Activate(form_.get());
  form_->OFFClick(form_.get());
  EXPECT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(ends_, std::vector<int>{1});
}

// OFF while a table loads on the chart: the process ends without destroying
// the chart, so its loading worker is stopped and joined before the end.
TEST_F(ChartWiringTest, OffStopsATableStillLoading) {
  Open();
  wiring_->OpenChart();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString big = dir.filePath("big.csv");
  testing_support::WriteFile(big, testing_support::RoomAirRows(200000));
  wiring_->Chart()->LoadDataFile(big);
  ASSERT_TRUE(wiring_->Chart()->Loader()->Running());
  Activate(form_.get());
  form_->OFFClick(form_.get());
  EXPECT_EQ(ends_, std::vector<int>{1});
  EXPECT_FALSE(wiring_->Chart()->Loader()->Running());
}

}  // namespace
}  // namespace vaporin::app
