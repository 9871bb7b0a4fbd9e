// The chart's process mode: steps added from the panel, refused steps kept
// out with their reason, the table copied as tab-separated text, the chain
// saved and loaded, and the chain drawn over the chart only while shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "chart/chart_frame.h"
#include "chartview/chart_painter.h"
#include "chartview/chart_process_panel.h"
#include "chartview/chart_view.h"
#include "chartview/chart_window.h"
#include "engine/solved_state.h"
#include "engine/state_solver.h"
#include "engine/total_pressure.h"
#include "tests/support/recording_seams.h"
#include "text/unit_systems.h"

namespace vaporin::chartview {
namespace {

class NoHost final : public ChartHost {
 public:
  void EnterDryBulbAndHumidity(double, double) override {}
};
class NoSavePath final : public SavePathSeam {
 public:
  QString AskSavePath(QWidget*, const QString&) override { return {}; }
};
class NoImages final : public ImageClipboardSeam {
 public:
  void SetImage(const QImage& image) override { last = image; }
  QImage last;
};
class AnsweringChainPaths final : public ChainPathSeam {
 public:
  QString AskOpenPath(QWidget*) override { return open; }
  QString AskSavePath(QWidget*) override { return save; }
  QString open, save;
};

class ChartProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    window.resize(1400, 720);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.AddState(
        chart::MarkOf(SolveEntry(window.Model().Constants(), 1, 35.0, 60.0, nullptr, {})));
    for (QAction* action : window.ToolBar()->actions())
      if (action->objectName() == QStringLiteral("process")) action->trigger();
    ASSERT_TRUE(panel->isVisible());
  }
  void Add(int type, std::initializer_list<const char*> values) {
    panel->TypeBox()->setCurrentIndex(type);
    int k = 0;
    for (const char* v : values) panel->ValueEdit(k++)->setText(QString::fromUtf8(v));
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("processAdd")),
                      Qt::LeftButton);
  }
  QString Cell(int row, int column) const {
    const QTableWidgetItem* item = panel->Table()->item(row, column);
    return item ? item->text() : QString();
  }
  QImage Chart() {
    QCoreApplication::processEvents();
    return window.View()->grab().toImage();
  }

  QTemporaryDir dir;
  testing_support::RecordingBoxes boxes;
  testing_support::RecordingClipboard clipboard;
  AnsweringChainPaths paths;
  NoSavePath savePath;
  NoImages images;
  NoHost host;
  ChartWindow window{ChartSeams{boxes, savePath, images}, host};
  ProcessPanel* panel = AttachProcessPanel(window, ProcessSeams{clipboard, paths});
};

TEST_F(ChartProcessTest, StepsFromThePanelMakeTheTableAndTheDrawing) {
  const QImage bare = Chart();
  Add(0, {"26", "50", "0.3"});  // mixing with return air, 30 % of the volume outdoor air
  Add(2, {"12", "0.1"});        // coil
  Add(1, {"18"});               // reheat
  ASSERT_EQ(panel->Chain().steps.size(), 3u) << panel->Problem().toStdString();
  ASSERT_EQ(panel->Table()->rowCount(), 5);  // entering, three steps, total
  EXPECT_EQ(Cell(2, 1), QStringLiteral("13.68"));
  EXPECT_EQ(Cell(2, 8), QStringLiteral("-84.722"));
  EXPECT_EQ(Cell(4, 0), QStringLiteral("合計"));
  EXPECT_EQ(Cell(4, 8), QStringLiteral("-70.681"));

  // The leaving mark of the coil is drawn in the process ink.
  const QImage drawn = Chart();
  EXPECT_NE(drawn, bare);
  const chart::ChartFrame frame = window.View()->Frame();
  const chart::PixelPoint coil =
      frame.ToPixel({panel->Picture().chain->steps[1].leaving.state.DB,
                     panel->Picture().chain->steps[1].leaving.state.X});
  const QColor ink = drawn.pixelColor(static_cast<int>(coil.px), static_cast<int>(coil.py));
  EXPECT_GT(ink.red(), 120);
  EXPECT_LT(ink.green(), 100);
  // Each point named in the chain's own style, clear of every mark and
  // arrow of the chain.
  PaintRecord record;
  {
    QImage canvas(window.View()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    PaintChart(painter, QSizeF(canvas.size()), window.Model(), QStringLiteral("."),
               window.View()->Options(), &record);
  }
  const process::ChainOutcome& chain = *panel->Picture().chain;
  std::vector<QPointF> points{QPointF(frame.ToPixel({chain.entering.state.DB, chain.entering.state.X}).px,
                                      frame.ToPixel({chain.entering.state.DB, chain.entering.state.X}).py)};
  for (const process::StepOutcome& step : chain.steps) {
    const chart::PixelPoint p = frame.ToPixel({step.leaving.state.DB, step.leaving.state.X});
    points.emplace_back(p.px, p.py);
  }
  for (const QString& name : {QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P1'"),
                              QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("ADP")}) {
    const auto label = std::find_if(record.labels.begin(), record.labels.end(),
                                    [&](const PlacedLabel& l) { return l.text == name; });
    ASSERT_NE(label, record.labels.end()) << name.toStdString();
    for (std::size_t k = 0; k < points.size(); ++k) {
      EXPECT_FALSE(label->rect.adjusted(-4, -4, 4, 4).contains(points[k])) << name.toStdString();
      if (k > 0) {
        const QLineF arrow(points[k - 1], points[k]);
        for (const QLineF& edge : {QLineF(label->rect.topLeft(), label->rect.bottomRight()),
                                   QLineF(label->rect.topRight(), label->rect.bottomLeft())})
          EXPECT_NE(arrow.intersects(edge, nullptr), QLineF::BoundedIntersection) << name.toStdString();
      }
    }
  }

  // The copied image is what the window shows: the chain too.
  window.Copy();
  ASSERT_EQ(images.last.size(), window.View()->size());
  EXPECT_EQ(images.last.pixelColor(static_cast<int>(coil.px), static_cast<int>(coil.py)), ink);

  // A step that cannot be done is kept out, with its reason; the fields keep
  // what was typed.
  Add(2, {"25", "0.1"});
  EXPECT_EQ(panel->Chain().steps.size(), 3u);
  EXPECT_TRUE(panel->Problem().startsWith(
      QStringLiteral("4 番目の処理（coil）: 冷却コイル: 装置露点 25.00 °C が入口の露点")))
      << panel->Problem().toStdString();
  Add(1, {"abc"});
  EXPECT_EQ(panel->Chain().steps.size(), 3u);
  EXPECT_EQ(panel->ValueEdit(0)->text(), QStringLiteral("abc"));
  EXPECT_FALSE(panel->Problem().isEmpty());

  // Copied for a spreadsheet: a header and a line per row, cells by tabs.
  QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("processCopy")), Qt::LeftButton);
  ASSERT_EQ(clipboard.texts.size(), 1);
  const QStringList lines = clipboard.texts[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 6);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("点\tDB[°C]\tRH[%]")));
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("2 冷却コイル\t13.68\t")));

  // Hidden, the panel draws nothing (the chart widens to the panel's room).
  panel->hide();
  const QImage hidden = Chart();
  const chart::ChartFrame wide(window.View()->width(), window.View()->height(),
                               window.Model().Range());
  const chart::PixelPoint again =
      wide.ToPixel({panel->Picture().chain->steps[1].leaving.state.DB,
                    panel->Picture().chain->steps[1].leaving.state.X});
  const QColor paper = hidden.pixelColor(static_cast<int>(again.px), static_cast<int>(again.py));
  EXPECT_FALSE(paper.red() > 120 && paper.green() < 100);
  if (qEnvironmentVariableIsSet("SHOT")) {
    panel->show();
    QCoreApplication::processEvents();
    window.grab().save(qEnvironmentVariable("SHOT"));
  }
}

// The entering air follows the calculator, or is pinned to a state that
// stays when the next calculation moves it onto the trail; the panel says
// which it uses.
TEST_F(ChartProcessTest, EnteringAirFollowsOrIsPinned) {
  Add(1, {"40"});
  QComboBox* entering = panel->EnteringBox();
  const auto choose = [&](int index) {
    entering->setCurrentIndex(index);
    emit entering->activated(index);
  };
  EXPECT_TRUE(panel->EnteringNote().endsWith(QStringLiteral("新しい計算に追従します")))
      << panel->EnteringNote().toStdString();
  const MoistAirState s = window.Model().Constants();
  window.AddState(chart::MarkOf(SolveEntry(s, 1, 20.0, 40.0, nullptr, {})));
  // Following: the chain now starts at the new current state ...
  EXPECT_EQ(Cell(0, 1), QStringLiteral("20.00"));
  // ... the choices: following, the new one pinned, the earlier one on the trail.
  ASSERT_EQ(entering->count(), 3);
  choose(2);
  EXPECT_EQ(Cell(0, 1), QStringLiteral("35.00"));
  EXPECT_EQ(Cell(1, 1), QStringLiteral("40.00"));
  EXPECT_EQ(panel->EnteringNote(), QStringLiteral("入口: 状態 1 (DB 35.00 ℃、X 0.02142) に固定"));
  // Pinned to the current state: a new calculation leaves the chain there.
  choose(1);
  EXPECT_EQ(Cell(0, 1), QStringLiteral("20.00"));
  window.AddState(chart::MarkOf(SolveEntry(s, 1, 22.0, 45.0, nullptr, {})));
  EXPECT_EQ(Cell(0, 1), QStringLiteral("20.00"));
  EXPECT_TRUE(panel->Problem().isEmpty()) << panel->Problem().toStdString();
  // Without any state the table is empty and says why.
  ChartWindow bare{ChartSeams{boxes, savePath, images}, host};
  ProcessPanel* empty = AttachProcessPanel(bare, ProcessSeams{clipboard, paths});
  empty->ModelChanged();
  EXPECT_EQ(empty->Table()->rowCount(), 0);
  EXPECT_TRUE(empty->Problem().startsWith(QStringLiteral("表が空です: 入口の状態がありません")))
      << empty->Problem().toStdString();
}

// Air solved at another total pressure does not enter: the choice waits
// for the current state to be solved again at the chart's pressure.
TEST_F(ChartProcessTest, OnlyAirSolvedAtTheChartsPressureEnters) {
  Add(1, {"40"});
  const MoistAirState s = window.Model().Constants();
  window.AddState(chart::MarkOf(SolveEntry(s, 1, 20.0, 40.0, nullptr, {})));  // 35 degC now on the trail
  QComboBox* entering = panel->EnteringBox();
  ASSERT_EQ(entering->count(), 3);  // following, the current pinned, the trail point
  ASSERT_EQ(Cell(0, 1), QStringLiteral("20.00"));

  const double mmHg = MmHgOfKPa(84.5);
  window.SetPressure(mmHg);
  EXPECT_EQ(entering->count(), 0);
  EXPECT_FALSE(panel->Picture().chain);
  const SolvedState solvedAt = SolveEntry(window.Model().Constants(), 1, 20.0, 40.0, nullptr, {});
  const MoistAirState& at = solvedAt.record;
  window.ReplaceCurrentState(chart::MarkOf(solvedAt));
  ASSERT_EQ(entering->count(), 2);
  ASSERT_TRUE(panel->Picture().chain);
  EXPECT_EQ(panel->Picture().chain->entering.state.X, at.X);
  EXPECT_EQ(panel->Picture().chain->entering.state.V, at.V);

  // Back at 760 mmHg the trail point enters again; chosen, it stays chosen
  // while the current state is away.
  window.SetPressure(760.0);
  window.ReplaceCurrentState(chart::MarkOf(SolveEntry(s, 1, 20.0, 40.0, nullptr, {})));
  ASSERT_EQ(entering->count(), 3);
  entering->setCurrentIndex(2);
  emit entering->activated(2);
  EXPECT_EQ(Cell(0, 1), QStringLiteral("35.00"));
  window.DropCurrentState();
  EXPECT_EQ(Cell(0, 1), QStringLiteral("35.00"));
}

TEST_F(ChartProcessTest, RoomLineFollowsTheRoomFields) {
  auto* shown = panel->findChild<QCheckBox*>(QStringLiteral("processRoomShown"));
  const QImage without = Chart();
  shown->setChecked(true);
  ASSERT_TRUE(panel->Picture().room) << panel->Problem().toStdString();
  EXPECT_EQ(panel->Picture().room->room.state.DB, 26);
  EXPECT_EQ(panel->Picture().room->ratio, 0.8);
  EXPECT_NE(Chart(), without);
  // An SHR outside (0, 1] draws no line and says why.
  QLineEdit* ratio = nullptr;
  for (QLineEdit* e : panel->findChildren<QLineEdit*>())
    if (e->accessibleName() == QStringLiteral("室内 SHR")) ratio = e;
  ASSERT_NE(ratio, nullptr);
  ratio->setText(QStringLiteral("1.5"));
  emit ratio->editingFinished();
  EXPECT_FALSE(panel->Picture().room);
  EXPECT_FALSE(panel->Problem().isEmpty());
}

// With the chart in inch-pound units the panel is typed, shown and speaks in
// them: the typed digits give the engine the bits vaporin-calc gives the
// same digits with --units ip, and its table reads as the command line's.
TEST_F(ChartProcessTest, InchPoundUnitsTypedShownAndRunAsTheCommandLine) {
  using text::UnitSystem;
  window.SetUnit(chart::EnthalpyUnit::kBtuPerLb);
  const MoistAirState s = window.Model().Constants();
  const auto typed = [&](int q, const char* digits) {
    return *text::EngineValueOfEntry(s, UnitSystem::kIP, q, digits, ".");
  };
  // The calculator's state typed as 95 degF, 60 %.
  window.AddState(chart::MarkOf(SolveEntry(s, 1, typed(kDB, "95"), 60.0, nullptr, {})));
  // What was typed follows the chart into its units, and so do the captions.
  EXPECT_EQ(panel->FlowEdit()->text(), QStringLiteral("1765.73"));
  panel->TypeBox()->setCurrentIndex(0);
  EXPECT_EQ(panel->ValueEdit(0)->accessibleName(), QStringLiteral("相手の DB [°F]"));
  EXPECT_EQ(panel->ValueEdit(0)->text(), QStringLiteral("78.80"));
  EXPECT_EQ(panel->EnteringNote(),
            QStringLiteral("入口: 現在の状態 (DB 95.00 ℉、W 0.02142)、新しい計算に追従します"));

  Add(0, {"78.8", "50", "0.3"});
  Add(2, {"53.6", "0.1"});
  Add(1, {"64.4"});
  ASSERT_EQ(panel->Chain().steps.size(), 3u) << panel->Problem().toStdString();
  EXPECT_EQ(panel->Chain().steps[0].other.first, typed(kDB, "78.8"));
  EXPECT_EQ(panel->Chain().steps[1].apparatusDewPoint, typed(kDB, "53.6"));
  EXPECT_EQ(panel->Chain().steps[2].dryBulb, typed(kDB, "64.4"));
  EXPECT_EQ(panel->TableText().section(QLatin1Char('\n'), 0, 0),
            QStringLiteral("点\tDB[°F]\tRH[%]\tW[lb/lb]\tH[Btu/lb]\t風量[lb/h]\t顕熱[Btu/h]\t"
                           "潜熱[Btu/h]\t全熱[Btu/h]\t全熱[USRT]\tSHR\t水分[lb/h]"));
  EXPECT_EQ(Cell(2, 1), QStringLiteral("56.62"));
  EXPECT_EQ(Cell(2, 3), QStringLiteral("0.00922"));
  EXPECT_EQ(Cell(2, 4), QStringLiteral("23.60"));
  if (qEnvironmentVariableIsSet("SHOT_IP")) {
    QCoreApplication::processEvents();
    window.grab().save(qEnvironmentVariable("SHOT_IP"));
  }

  // A refused step names its temperatures in degF.
  Add(2, {"77", "0.1"});
  EXPECT_EQ(panel->Chain().steps.size(), 3u);
  EXPECT_TRUE(panel->Problem().startsWith(
      QStringLiteral("4 番目の処理（coil）: 冷却コイル: 装置露点 77.00 °F が入口の露点 ")))
      << panel->Problem().toStdString();
  EXPECT_TRUE(panel->Problem().contains(QStringLiteral("°F")));
  EXPECT_FALSE(panel->Problem().contains(QStringLiteral("°C"))) << panel->Problem().toStdString();

#ifdef VAPORIN_CALC
  const auto run = [](const QStringList& arguments) {
    QProcess calc;
    calc.start(QStringLiteral(VAPORIN_CALC), arguments);
    EXPECT_TRUE(calc.waitForFinished(30000));
    EXPECT_EQ(calc.exitCode(), 0) << calc.readAllStandardError().toStdString();
    return QString::fromUtf8(calc.readAllStandardOutput());
  };
  // The mix typed with the same digits on the command line: the same bits.
  const QString mixed = run({QStringLiteral("mix"), QStringLiteral("DB=95"), QStringLiteral("RH=60"),
                             QStringLiteral("--with"), QStringLiteral("DB=78.8"),
                             QStringLiteral("RH=50"), QStringLiteral("--volume-fraction"),
                             QStringLiteral("0.3"), QStringLiteral("--units"), QStringLiteral("ip"),
                             QStringLiteral("--format"), QStringLiteral("csv"),
                             QStringLiteral("--digits"), QStringLiteral("full")});
  const QStringList mixedCells = mixed.split(QLatin1Char('\n'))[1].split(QLatin1Char(','));
  const MoistAirState& leaving = panel->Picture().chain->steps[0].leaving.state;
  EXPECT_EQ(mixedCells[0].toDouble(), text::ShownValue(s, UnitSystem::kIP, kDB, leaving.DB));
  EXPECT_EQ(mixedCells[1].toDouble(), leaving.RH);
  EXPECT_EQ(mixedCells[2].toDouble(), leaving.X);
  // The chain saved and run by vaporin-calc in IP: the table's cells.
  paths.save = dir.filePath(QStringLiteral("ip.json"));
  panel->SaveChain();
  const QStringList lines =
      run({QStringLiteral("process"), paths.save, QStringLiteral("--units"), QStringLiteral("ip"),
           QStringLiteral("--format"), QStringLiteral("csv")})
          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 6);
  for (int r = 0; r < 5; ++r) {
    const QStringList cli = lines[r + 1].split(QLatin1Char(','));
    // DB, RH, W, H; then flow, the loads, tons, SHR and water after WB and V.
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(Cell(r, c), cli[c]) << r << " " << c;
    for (int c = 5; c <= 11; ++c) EXPECT_EQ(Cell(r, c), cli[c + 2]) << r << " " << c;
  }
#endif

  // In SI units only the enthalpy changes.
  window.SetUnit(chart::EnthalpyUnit::kKilojoulesPerKg);
  EXPECT_EQ(panel->FlowEdit()->text(), QStringLiteral("3000.0"));
  EXPECT_TRUE(panel->TableText().startsWith(QStringLiteral("点\tDB[°C]\tRH[%]\tX[kg/kg']\tH[kJ/kg]\t風量[kg/h]\t顕熱[kW]")));
  EXPECT_EQ(Cell(2, 4), QStringLiteral("37.03"));
  // A panel put on a chart already in IP starts in IP.
  ChartWindow other{ChartSeams{boxes, savePath, images}, host};
  other.SetUnit(chart::EnthalpyUnit::kBtuPerLb);
  ProcessPanel* fresh = AttachProcessPanel(other, ProcessSeams{clipboard, paths});
  EXPECT_EQ(fresh->FlowEdit()->text(), QStringLiteral("1765.73"));
  EXPECT_EQ(fresh->ValueEdit(0)->accessibleName(), QStringLiteral("相手の DB [°F]"));
  EXPECT_EQ(fresh->ValueEdit(0)->text(), QStringLiteral("78.80"));

  // Back in the conventional units: the entries in degC and m3/h again.
  window.SetUnit(chart::EnthalpyUnit::kKcalPerKg);
  EXPECT_EQ(panel->FlowEdit()->text(), QStringLiteral("3000.0"));
  EXPECT_EQ(panel->ValueEdit(0)->text(), QStringLiteral("25.00"));
  EXPECT_TRUE(panel->TableText().startsWith(QStringLiteral("点\tDB[°C]\tRH[%]\tX[kg/kg']\tH[kcal/kg]\t風量[kg/h]\t顕熱[kW]")));
  EXPECT_EQ(Cell(2, 1), QStringLiteral("13.68"));
}

TEST_F(ChartProcessTest, ChainSavedAndLoadedAndBadFilesRefused) {
  Add(2, {"12", "0.1"});
  paths.save = dir.filePath(QStringLiteral("chain.json"));
  panel->SaveChain();
  EXPECT_TRUE(panel->Problem().isEmpty()) << panel->Problem().toStdString();
  const QString table = panel->TableText();
  panel->ClearSteps();
  EXPECT_TRUE(panel->Chain().steps.empty());
  // The file carries its entering air: loaded after another calculation it
  // runs from that air, and says so.
  window.AddState(chart::MarkOf(SolveEntry(window.Model().Constants(), 1, 20.0, 40.0, nullptr, {})));
  paths.open = paths.save;
  panel->LoadChain();
  ASSERT_EQ(panel->Chain().steps.size(), 1u);
  EXPECT_EQ(panel->Chain().steps[0].apparatusDewPoint, 12.0);
  EXPECT_EQ(panel->TableText(), table);
  EXPECT_TRUE(panel->EnteringNote().startsWith(QStringLiteral("入口: ファイルの状態 (DB 35.00 ℃")))
      << panel->EnteringNote().toStdString();
#ifdef VAPORIN_CALC
  // ... and runs on its own.
  QProcess calc;
  calc.start(QStringLiteral(VAPORIN_CALC), {QStringLiteral("process"), paths.save});
  ASSERT_TRUE(calc.waitForFinished(30000));
  EXPECT_EQ(calc.exitCode(), 0) << calc.readAllStandardError().toStdString();
  const QString out = QString::fromUtf8(calc.readAllStandardOutput());
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("\\nentering +35\\.00 +60\\.00 "))))
      << out.toStdString();
#endif

  // A broken file changes nothing and says why; so does a directory.
  QFile broken(dir.filePath(QStringLiteral("broken.json")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("{\"flow\": {\"mass\": 1}, \"steps\": [{\"type\": \"fan\"}]}");
  broken.close();
  paths.open = broken.fileName();
  panel->LoadChain();
  EXPECT_EQ(panel->Chain().steps.size(), 1u);
  EXPECT_TRUE(panel->Problem().contains(QStringLiteral("処理の種類 \"fan\" はありません")))
      << panel->Problem().toStdString();
  paths.open = dir.path();
  panel->LoadChain();
  EXPECT_EQ(panel->Chain().steps.size(), 1u);
  EXPECT_FALSE(panel->Problem().isEmpty());
  // Saving over a directory is refused.
  paths.save = dir.path();
  panel->SaveChain();
  EXPECT_FALSE(panel->Problem().isEmpty());
}

}  // namespace
}  // namespace vaporin::chartview
