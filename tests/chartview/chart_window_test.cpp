#include "chartview/chart_text.h"
#include "chartview/chart_window.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QUrl>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "chart/chart_frame.h"
#include "chart/chart_trail.h"
#include "chart/chart_zone.h"
#include "chart/chart_zone_file.h"
#include "chartview/chart_stats_panel.h"
#include "chartview/chart_view.h"
#include "chartview/chart_data_loader.h"
#include "chartview/chart_zone_loader.h"
#include "chartview/chart_process_panel.h"
#include "engine/solved_state.h"
#include "engine/state_solver.h"
#include "tests/support/test_files.h"
#include "tests/support/recording_seams.h"

#include "tests/rows/two_day_weather.h"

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
// Answers with the size it is given, or with `answer` when set.
class AnsweringExportOptions final : public ExportOptionsSeam {
 public:
  std::optional<ExportOptions> AskExportOptions(QWidget*, const QString&,
                                                const ExportOptions& suggested) override {
    ++asked;
    if (cancel) return std::nullopt;
    return answer ? *answer : suggested;
  }
  std::optional<ExportOptions> answer;
  bool cancel = false;
  int asked = 0;
};
// Prints into a PDF file instead of asking, or cancels when no file is set.
class PdfPrint final : public PrintSeam {
 public:
  bool AskPrinter(QWidget*, QPrinter& printer) override {
    ++asked;
    if (file.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
  }
  QString file;
  int asked = 0;
};
class AnsweringOpenPath final : public OpenPathSeam {
 public:
  QString AskOpenPath(QWidget*, const QString&, const QString&) override { return answer; }
  QString answer;
};
class RecordingImages final : public ImageClipboardSeam {
 public:
  void SetImage(const QImage& image) override { images.push_back(image); }
  std::vector<QImage> images;
};

// Answers the PMV zone's parameters with `answer`, and keeps what it was
// offered.
class AnsweringPmvZone : public PmvZoneSeam {
 public:
  std::optional<chart::PmvZoneParameters> AskPmvZone(QWidget*,
                                                    const chart::PmvZoneParameters& suggested) override {
    offered.push_back(suggested);
    return answer;
  }
  std::optional<chart::PmvZoneParameters> answer;
  std::vector<chart::PmvZoneParameters> offered;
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
    window.AddState(chart::MarkOf(SolveEntry(window.Model().Constants(), 1, 25.0, 50.0, nullptr, {})));
  }
  // The view's pixel of a chart point.
  QPoint PixelOf(chart::ChartPoint p) {
    const chart::PixelPoint px = window.View()->Frame().ToPixel(p);
    return {static_cast<int>(std::floor(px.px)), static_cast<int>(std::floor(px.py))};
  }

  testing_support::RecordingBoxes boxes;
  AnsweringSavePath savePath;
  RecordingImages images;
  RecordingHost host;
  AnsweringExportOptions exportOptions;
  PdfPrint print;
  testing_support::RecordingClipboard text;
  AnsweringOpenPath openPath;
  AnsweringPmvZone pmvZone;
  ChartWindow window{
      ChartSeams{boxes, savePath, images, &exportOptions, &print, &openPath, &text, &pmvZone},
      host};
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

// Over the arrow of a trail state beyond the range the readout and the
// tooltip name that state, not the pointer's.
TEST_F(ChartWindowTest, HoverOverAnOutsideTrailMarkNamesItsState) {
  window.AddState(chart::MarkOf(SolveEntry(window.Model().Constants(), 1, -30.0, 50.0, nullptr, {})));
  AddRoomAir();
  window.Model().SetRange(chart::kDefaultRange);
  window.View()->ModelChanged();
  const auto marks = chart::TrailMarks(window.Model().History(), window.View()->Frame(), 6);
  ASSERT_EQ(marks.size(), 1u);
  ASSERT_TRUE(marks[0].outside);
  const QPoint arrow(static_cast<int>(marks[0].at.px - 4.5 * marks[0].towardsX),
                     static_cast<int>(marks[0].at.py - 4.5 * marks[0].towardsY));
  QTest::mouseMove(window.View(), arrow);
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.ReadoutLabel()->text().startsWith(QStringLiteral("軌跡 1 (表示範囲外): DB -30.00 ℃  RH 50.00 %")))
      << window.ReadoutLabel()->text().toStdString();
  EXPECT_EQ(window.View()->toolTip(), window.ReadoutLabel()->text());
  // Away from it, the pointer's state again, without a tooltip.
  QTest::mouseMove(window.View(), PixelOf({25.0, 0.00987}));
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.ReadoutLabel()->text().startsWith(QStringLiteral("DB 2")));
  EXPECT_TRUE(window.View()->toolTip().isEmpty());
}

// Over the density map of many rows the readout names the cell's hours and
// rows before the state under the pointer.
TEST_F(ChartWindowTest, HoverOverTheDensityMapNamesTheCellsHoursAndRows) {
  chart::DataSet data;
  data.file = "many.csv";
  data.hasTime = true;
  data.hoursPerRow = 0.5;
  for (int i = 0; i < 4000; ++i) {
    chart::DataPoint p;
    // A thousand rows on one spot, the others spread along a line.
    p.db = i < 1000 ? 22.0 : 0.0 + i * 0.01;
    p.x = i < 1000 ? 0.008 : 0.002 + i * 0.000001;
    p.rh = p.h = p.wb = NAN;
    data.points.push_back(p);
  }
  data.values = chart::ValuesOfPoints(window.Model().Constants(), data.points);
  data.rowsRead = data.points.size();
  window.Model().SetData(std::move(data));
  window.View()->ModelChanged();
  QTest::mouseMove(window.View(), PixelOf({22.0, 0.008}));
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.ReadoutLabel()->text().startsWith(QStringLiteral("セル: 500 時間, 1000 行  DB 2")))
      << window.ReadoutLabel()->text().toStdString();
  // An empty cell says so.
  QTest::mouseMove(window.View(), PixelOf({40.0, 0.025}));
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.ReadoutLabel()->text().startsWith(QStringLiteral("セル: 0 時間, 0 行  DB 40")))
      << window.ReadoutLabel()->text().toStdString();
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
    if (!action->isSeparator()) names << window.ToolBar()->widgetForAction(action)->accessibleName();
  EXPECT_EQ(names, (QStringList{QStringLiteral("軌跡を消去"), QStringLiteral("範囲をリセット"),
                                QStringLiteral("保存"), QStringLiteral("コピー"),
                                QStringLiteral("印刷"), QStringLiteral("データ"),
                                QStringLiteral("運転モード"), QStringLiteral("ゾーン")}));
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

// A chosen size and resolution: a PNG of exactly the pixels asked, marked
// with the dpi, a PDF page of the pixels at that dpi; cancelling the size
// writes nothing.
TEST_F(ChartWindowTest, SaveAtAChosenSizeAndResolution) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  exportOptions.answer = ExportOptions{QSize(1600, 1000), 192};
  savePath.answer = dir.filePath("big.png");
  window.Save();
  const QImage png(savePath.answer);
  EXPECT_EQ(png.size(), QSize(1600, 1000));
  EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 192, 0.5);

  savePath.answer = dir.filePath("chart.pdf");
  window.Save();
  QFile pdf(savePath.answer);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  // 1600 x 1000 px at 192 per inch is 600 x 375 pt.
  const QRegularExpressionMatch box =
      QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
          .match(QString::fromLatin1(bytes));
  ASSERT_TRUE(box.hasMatch());
  EXPECT_NEAR(box.captured(1).toDouble(), 600, 0.5);
  EXPECT_NEAR(box.captured(2).toDouble(), 375, 0.5);

  exportOptions.cancel = true;
  savePath.answer = dir.filePath("cancelled.png");
  window.Save();
  EXPECT_FALSE(QFile::exists(savePath.answer));

  exportOptions.cancel = false;
  exportOptions.answer = ExportOptions{QSize(800, 500), 5000};  // past the bounds
  savePath.answer = dir.filePath("huge.png");
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("dpi"))) << boxes.shown[0].text.toStdString();
  EXPECT_FALSE(QFile::exists(savePath.answer));
}

TEST_F(ChartWindowTest, PrintGoesToThePrinterTheDialogSetUp) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  AddRoomAir();
  print.file = dir.filePath("printed.pdf");
  QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(print.asked, 1);
  QFile pdf(print.file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
  EXPECT_GT(pdf.size(), 10000);  // the curves, not an empty page

  print.file.clear();  // cancelled: nothing printed, nothing shown
  window.Print();
  EXPECT_EQ(print.asked, 2);
  EXPECT_TRUE(boxes.shown.empty());
}

QAction* MenuAction(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text() == text) return action;
  return nullptr;
}

TEST_F(ChartWindowTest, ZonesFromTheMenuFromAFileAndDrawnByClicking) {
  EXPECT_FALSE(window.Panel()->isVisible());
  QAction* recommended = MenuAction(window.ZoneMenu(), QStringLiteral("TC 9.9 推奨"));
  ASSERT_NE(recommended, nullptr);
  recommended->trigger();
  ASSERT_EQ(window.Model().Zones().size(), 1u);
  EXPECT_TRUE(window.Panel()->isVisible());
  EXPECT_EQ(window.Panel()->Totals()->rowCount(), 2);  // the zone and the whole
  recommended->trigger();
  EXPECT_TRUE(window.Model().Zones().empty());

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString good = dir.filePath("zones.json");
  QFile file(good);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"zones": [{"name": "office", "axes": ["DB", "RH"],
                 "points": [[20, 30], [26, 30], [26, 60], [20, 60]]}]})");
  file.close();
  // Read and built on the loader's thread: the window goes on meanwhile.
  const auto loaded = [&] {
    return QTest::qWaitFor([&] { return !window.ZoneFileLoader()->Running(); }, 10000);
  };
  window.LoadZoneFile(good);
  EXPECT_TRUE(window.ZoneFileLoader()->Running());
  EXPECT_TRUE(window.Model().Zones().empty());
  ASSERT_TRUE(loaded());
  window.LoadZoneFile(good);  // again: replaced, not doubled
  ASSERT_TRUE(loaded());
  ASSERT_EQ(window.Model().Zones().size(), 1u);
  EXPECT_EQ(window.Model().Zones()[0].Name(), "office");
  const QString bad = dir.filePath("bad.json");
  QFile broken(bad);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("{\"zones\": [{\"name\": \"x\", \"limits\": {\"RH\": [1, 2]}}]}");
  broken.close();
  openPath.answer = bad;
  MenuAction(window.ZoneMenu(), QStringLiteral("ファイルから読み込む…"))->trigger();
  ASSERT_TRUE(loaded());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("DB の下限と上限が要ります")))
      << boxes.shown[0].text.toStdString();
  EXPECT_EQ(window.Model().Zones().size(), 1u);

  // A file far past a zone file's size is refused unread, named in the box.
  const QString huge = dir.filePath("huge.json");
  QFile big(huge);
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write(R"({"zones": [{"name": "huge", "axes": ["DB", "RH"], "points": [)");
  for (int k = 0; k < 100000; ++k) big.write(k ? ", [23.00, 45.00]" : "[23.00, 45.00]");
  big.write("]}]}");
  big.close();
  window.LoadZoneFile(huge);
  ASSERT_TRUE(loaded());
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("ゾーンのファイル %1 を読めません: "
                                                          "大きすぎます").arg(huge)))
      << boxes.shown[1].text.toStdString();
  EXPECT_EQ(window.Model().Zones().size(), 1u);

  // Three clicks and a double-click on the last corner close a zone.
  MenuAction(window.ZoneMenu(), QStringLiteral("クリックで描く"))->trigger();
  for (const chart::ChartPoint p : {chart::ChartPoint{10, 0.004}, {30, 0.004}, {20, 0.012}})
    QTest::mouseClick(window.View(), Qt::LeftButton, {}, PixelOf(p));
  QTest::mouseDClick(window.View(), Qt::LeftButton, {}, PixelOf({20, 0.012}));
  ASSERT_EQ(window.Model().Zones().size(), 2u);
  const chart::Zone& drawn = window.Model().Zones()[1];
  EXPECT_EQ(drawn.Name(), "描いたゾーン 1");
  EXPECT_TRUE(drawn.Contains(chart::ValuesAt(window.Model().Constants(), 20, 0.007)));
  EXPECT_FALSE(window.View()->Drawing());
  EXPECT_TRUE(host.entered.empty());  // no state calculated by that double-click
  // Escape gives up a zone half drawn.
  window.DrawZone();
  QTest::mouseClick(window.View(), Qt::LeftButton, {}, PixelOf({10, 0.004}));
  QTest::keyClick(window.View(), Qt::Key_Escape);
  EXPECT_FALSE(window.View()->Drawing());
  EXPECT_TRUE(window.Model().Draft().empty());
  MenuAction(window.ZoneMenu(), QStringLiteral("すべて外す"))->trigger();
  EXPECT_TRUE(window.Model().Zones().empty());
}

// A modes file colours the rows on show by the mode of each hour and puts
// its summary beside the statistics; it follows the month filter. A file
// that cannot be used is said in a box and leaves the one on show.
TEST_F(ChartWindowTest, AModesFileColoursTheHoursAndSumsThem) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString data = dir.filePath("log.csv");
  QFile file(data);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("time,DB,RH\n");
  // Cool months for the economizer, warm humid ones for the coil.
  for (int month = 1; month <= 12; ++month)
    file.write(QStringLiteral("2024-%1-15 12:00,%2,%3\n")
                   .arg(month, 2, 10, QChar('0'))
                   .arg(month >= 6 && month <= 9 ? 30 : 10)
                   .arg(month >= 6 && month <= 9 ? 80 : 50)
                   .toUtf8());
  file.close();
  const QString modes = dir.filePath("modes.json");
  QFile modesJson(modes);
  ASSERT_TRUE(modesJson.open(QIODevice::WriteOnly));
  modesJson.write(R"({"envelope": {"name": "recommended", "DB_min": 18, "DB_max": 27, "DP_min": -9, "DP_max": 15, "RH_max": 60},
    "supply_DB": 24, "return": {"DB": 35, "RH": 25}, "flow": {"mass": 10000},
    "modes": [{"type": "economizer"}, {"type": "mechanical", "ADP": 10, "bypass_factor": 0.1}]})");
  modesJson.close();
  openPath.answer = data;
  QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Loader()->Running(); }, 10000));
  QCoreApplication::processEvents();
  ASSERT_EQ(window.Model().Data().points.size(), 12u);

  openPath.answer = modes;
  QAction* load = window.findChild<QAction*>(QStringLiteral("loadModes"));
  ASSERT_NE(load, nullptr);
  load->trigger();
  EXPECT_TRUE(boxes.shown.empty());
  const chart::PointClasses& classes = window.Model().Data().classes;
  ASSERT_EQ(classes.classOf.size(), 12u);
  EXPECT_EQ(classes.classOf[0], 0);  // January: economizer
  EXPECT_EQ(classes.classOf[6], 3);  // July: mechanical
  // Each row stands for the file's step, 31 days of hours.
  EXPECT_EQ(classes.names[0], "economizer（5,952 時間）");  // the window speaks Japanese
  EXPECT_EQ(classes.names[3], "mechanical（2,976 時間）");
  const QString summary = window.Panel()->ModesLabel()->text();
  EXPECT_FALSE(window.Panel()->ModesLabel()->isHidden());
  EXPECT_TRUE(summary.startsWith(QStringLiteral("recommended: 8928.0 時間は範囲内、0.0 時間はどのモードでも範囲外\n")))
      << summary.toStdString();
  window.Panel()->MonthBox()->setCurrentIndex(7);  // July only
  EXPECT_TRUE(window.Panel()->ModesLabel()->text().startsWith(
      QStringLiteral("recommended: 744.0 時間は範囲内")));
  EXPECT_EQ(window.Model().Data().classes.names[3], "mechanical（744 時間）");
  EXPECT_EQ(window.Model().Data().classes.names.size(), 6u);
  window.Panel()->MonthBox()->setCurrentIndex(0);

  QFile bad(modes);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
  bad.write(R"({"envelope": {"name": "x"}})");
  bad.close();
  load->trigger();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(window.Model().Data().classes.names[0], "economizer（5,952 時間）");
}

// A table loads in the background, by the toolbar or by a drop; the
// statistics beside the chart follow the month filter and copy as text.
TEST_F(ChartWindowTest, DataLoadsInTheBackgroundAndIsCounted) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("log.csv");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("time,DB,RH\n");
  for (int month = 1; month <= 12; ++month)
    file.write(QStringLiteral("2024-%1-15 12:00,%2,50\n").arg(month, 2, 10, QChar('0')).arg(10 + month).toUtf8());
  file.close();
  MenuAction(window.ZoneMenu(), QStringLiteral("TC 9.9 推奨"))->trigger();
  openPath.answer = path;
  QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Loader()->Running(); }, 10000));
  QCoreApplication::processEvents();
  ASSERT_EQ(window.Model().Data().points.size(), 12u);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(window.Panel()->DataLabel()->text().startsWith(QStringLiteral("log.csv: 12 行")));
  // 18 to 27 degC at 50 %: months 8 to 12 (18..22 degC) are within the
  // recommended envelope's dew-point limits.
  const chart::ZoneStats& zone = window.Model().Statistics().zones[0];
  EXPECT_EQ(zone.inside.rows, 5u);
  EXPECT_EQ(window.Panel()->Totals()->item(0, 1)->text(), QStringLiteral("5"));
  window.Panel()->MonthBox()->setCurrentIndex(9);  // September only
  EXPECT_EQ(window.Model().VisibleRows().size(), 1u);
  EXPECT_EQ(window.Panel()->Totals()->item(0, 1)->text(), QStringLiteral("1"));
  QTest::mouseClick(window.Panel()->CopyButton(), Qt::LeftButton);
  ASSERT_FALSE(text.texts.isEmpty());
  // What the figures are of comes first: the file, the rows used of those
  // read, the filters and the interval.
  EXPECT_TRUE(text.texts.back().startsWith(
      QStringLiteral("ファイル\tlog.csv\n使用した行\t1 / 12 (状態にならない行 0)\n月\t9月\n"
                     "時刻\t0〜23 時\n間隔\t")))
      << text.texts.back().toStdString();
  EXPECT_TRUE(text.texts.back().contains(QStringLiteral("\n\nゾーン\t内 (行)")));
  EXPECT_TRUE(text.texts.back().contains(QStringLiteral("TC 9.9 推奨\t1\t")));
  window.Panel()->MonthBox()->setCurrentIndex(0);

  // Dropped on the window: the same load.
  window.Model().ClearData();
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(path)});
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(&window, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(&window, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_TRUE(window.Loader()->Running() || !window.Model().Data().points.empty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Loader()->Running(); }, 10000));
  QCoreApplication::processEvents();
  EXPECT_EQ(window.Model().Data().points.size(), 12u);
}

// A weather file loads through Ctrl+O as a table does; the PMV zone, asked
// for from the zone menu with its parameters, counts its hours.
TEST_F(ChartWindowTest, AWeatherFileAndAPmvZone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("w.epw");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(rows::testing_support::TwoDayWeatherFile()));
  file.close();
  openPath.answer = path;
  QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Loader()->Running(); }, 10000));
  QCoreApplication::processEvents();
  ASSERT_EQ(window.Model().Data().points.size(), 46u);
  EXPECT_EQ(window.Model().Data().title, "Testville, Region, XYZ, 1/1～1/2");
  EXPECT_TRUE(window.Panel()->DataLabel()->text().startsWith(
      QStringLiteral("w.epw: 46 行 (Testville, Region, XYZ, 1/1～1/2)")))
      << window.Panel()->DataLabel()->text().toStdString();

  // Cancelled: no zone. Then 0.3 clo at 1.0 met.
  MenuAction(window.ZoneMenu(), QStringLiteral("PMV の快適域…"))->trigger();
  EXPECT_TRUE(window.Model().Zones().empty());
  chart::PmvZoneParameters lighter;
  lighter.met = 1.0;
  lighter.clo = 0.3;
  pmvZone.answer = lighter;
  MenuAction(window.ZoneMenu(), QStringLiteral("PMV の快適域…"))->trigger();
  ASSERT_EQ(window.Model().Zones().size(), 1u);
  const chart::Zone& zone = window.Model().Zones()[0];
  EXPECT_EQ(zone.Name(), "PMV ±0.5 (1.0 met, 0.3 clo, 0.10 m/s)");
  ASSERT_TRUE(zone.PmvParameters());
  EXPECT_EQ(*zone.PmvParameters(), *pmvZone.answer);
  ASSERT_EQ(pmvZone.offered.size(), 2u);
  EXPECT_EQ(pmvZone.offered[0], chart::PmvZoneParameters{});  // the defaults first
  // Every hour counted on one side of the zone or inside, by the vote.
  const chart::ZoneStats& stats = window.Model().Statistics().zones[0];
  std::uint64_t inside = 0, colder = 0, warmer = 0;
  for (const chart::ZoneValues& v : window.Model().Data().values) {
    const chart::ZoneSide side = zone.SideOf(v);
    inside += side == chart::ZoneSide::kInside;
    colder += side == chart::ZoneSide::kColder;
    warmer += side == chart::ZoneSide::kWarmer;
  }
  EXPECT_EQ(stats.inside.rows, inside);
  EXPECT_EQ(stats.colder.rows, colder);
  EXPECT_EQ(inside + colder + warmer, 46u);
  EXPECT_GT(colder, 0u);
}

// Beside the chart, every row is accounted for (a row of empty cells among
// those left out) and a time column read as none says why.
TEST_F(ChartWindowTest, ThePanelCountsEmptyRowsAndSaysWhyTimesWereNotRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("both.csv");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("time,DB,RH\n01/07/2024,25,50\n,,\n02/07/2024,26,50\n");
  file.close();
  openPath.answer = path;
  QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Loader()->Running(); }, 10000));
  QCoreApplication::processEvents();
  EXPECT_EQ(window.Model().Data().points.size(), 2u);
  EXPECT_EQ(window.Model().Data().rowsSkipped, 1u);
  const QString shown = window.Panel()->DataLabel()->text();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("both.csv: 2 行 (状態にならない 1 行を除外: line 3: DB: "
                                               "空欄です)")))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("時刻を読めません")) &&
              shown.contains(QStringLiteral("--date-order dmy か mdy を指定してください")))
      << shown.toStdString();
  EXPECT_FALSE(window.Panel()->MonthBox()->isEnabled());
}

// The loader reads cells without a header unit in the chart's unit system:
// on the inch-pound chart DB 77 and H 28.4 are degF and Btu/lb.
TEST_F(ChartWindowTest, TheLoaderReadsBareCellsInTheChartsUnitSystem) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("bare.csv");
  testing_support::WriteFile(path, "DB,H\n77,28.4\n");
  window.SetUnit(chart::EnthalpyUnit::kBtuPerLb);
  window.LoadDataFile(path);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Loader()->Running(); }, 10000));
  QCoreApplication::processEvents();
  ASSERT_EQ(window.Model().Data().points.size(), 1u);
  EXPECT_EQ(window.Model().Data().points[0].db, 25.0);
  EXPECT_NEAR(window.Model().Data().points[0].h, (28.4 - 7.68) / 1.8, 1e-12);
}

TEST_F(ChartWindowTest, ALoadStoppedOrRefusedLeavesTheDataAsItWas) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString big = dir.filePath("big.csv");
  testing_support::WriteFile(big, testing_support::RoomAirRows(100000));
  window.LoadDataFile(big);
  window.Loader()->Cancel();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Loader()->Running(); }, 10000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.Model().Data().points.empty());
  EXPECT_TRUE(boxes.shown.empty());  // stopping is no error

  // A pipe is refused rather than read for ever; a missing file named.
  const QString fifo = dir.filePath("pipe.csv");
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  for (const QString& path : {fifo, dir.filePath("missing.csv")}) {
    boxes.shown.clear();
    window.LoadDataFile(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Loader()->Running(); }, 10000));
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.shown.size(), 1u) << path.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("データを読み込めませんでした: ") + path));
  }
  EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("ファイルがありません")));
  EXPECT_TRUE(window.Model().Data().points.empty());
}

// At the window's first size, with every built-in zone and a year of data,
// the statistics fit the panel without scrolling sideways.
TEST_F(ChartWindowTest, TheStatisticsFitThePanelAtTheFirstSize) {
  window.resize(960, 660);
  for (const chart::Zone& zone : chart::BuiltinZones().zones)
    MenuAction(window.ZoneMenu(), QString::fromStdString(zone.Name()))->trigger();
  chart::DataSet data;
  data.file = "year.csv";
  data.hasTime = true;
  for (int i = 0; i < 8760; ++i) {
    chart::DataPoint p;
    p.db = 10 + (i % 200) * 0.1;
    p.x = 0.004 + (i % 97) * 0.0001;
    p.rh = p.h = p.wb = NAN;
    p.month = 1 + i / 730;
    p.hour = i % 24;
    data.points.push_back(p);
  }
  data.values = chart::ValuesOfPoints(window.Model().Constants(), data.points);
  data.rowsRead = data.points.size();
  window.Model().SetData(std::move(data));
  window.Panel()->Refresh(window.Model(), QStringLiteral("."));
  QCoreApplication::processEvents();
  ASSERT_TRUE(window.Panel()->isVisible());
  for (const QTableWidget* table : {window.Panel()->Totals(), window.Panel()->Months()}) {
    ASSERT_TRUE(table->isVisible()) << table->objectName().toStdString();
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0) << table->objectName().toStdString();
  }
}

class NoChainPaths final : public ChainPathSeam {
 public:
  QString AskOpenPath(QWidget*) override { return {}; }
  QString AskSavePath(QWidget*) override { return {}; }
};

// The panels beside the chart share its row: statistics and processes
// stand to its right, never under the readout; the window widens its
// minimum for a command added later.
TEST_F(ChartWindowTest, PanelsStandBesideTheChart) {
  NoChainPaths paths;
  ProcessPanel* process = AttachProcessPanel(window, ProcessSeams{text, paths});
  window.hide();
  window.show();
  MenuAction(window.ZoneMenu(), QStringLiteral("TC 9.9 A1"))->trigger();
  for (QAction* action : window.ToolBar()->actions())
    if (action->objectName() == QStringLiteral("process")) action->trigger();
  window.resize(window.minimumSize());
  QCoreApplication::processEvents();
  const QRect chart = window.View()->geometry();
  for (const QWidget* panel : {static_cast<QWidget*>(window.Panel()), static_cast<QWidget*>(process)}) {
    ASSERT_TRUE(panel->isVisible());
    EXPECT_GE(panel->geometry().left(), chart.right());
    EXPECT_LT(panel->geometry().top(), chart.bottom());
    EXPECT_LT(panel->geometry().bottom(), window.ReadoutLabel()->geometry().top());
  }
  const QToolBar* bar = window.ToolBar();
  for (QAction* action : bar->actions())
    EXPECT_TRUE(bar->rect().contains(bar->widgetForAction(action)->geometry()))
        << action->objectName().toStdString();
}

// At the window's first size the process panel, once turned on, takes room
// of its own: the chart keeps its minimum width, the panel every one of its
// controls, and nothing is drawn over the chart's scales or legend.
TEST_F(ChartWindowTest, TheProcessPanelLeavesTheChartItsRoom) {
  NoChainPaths paths;
  ProcessPanel* process = AttachProcessPanel(window, ProcessSeams{text, paths});
  window.resize(580, 660);
  QCoreApplication::processEvents();
  for (QAction* action : window.ToolBar()->actions())
    if (action->objectName() == QStringLiteral("process")) action->trigger();
  QCoreApplication::processEvents();

  ASSERT_TRUE(process->isVisible());
  const ChartView* view = window.View();
  const QSize least = view->minimumSize().expandedTo(view->minimumSizeHint());
  EXPECT_GE(view->width(), least.width());
  EXPECT_GE(view->height(), least.height());
  EXPECT_GE(process->width(), process->minimumSizeHint().width());
  const QRect chart = view->geometry();
  for (const QWidget* child : process->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isVisible()) continue;
    const QString name = child->objectName().isEmpty()
                             ? QString::fromLatin1(child->metaObject()->className())
                             : child->objectName();
    EXPECT_TRUE(process->rect().contains(child->geometry())) << name.toStdString();
    const QRect placed(process->mapTo(&window, child->geometry().topLeft()), child->size());
    EXPECT_FALSE(placed.intersects(chart)) << name.toStdString();
  }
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
