#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "chart/chart_curves.h"
#include "chart/chart_density.h"
#include "chart/chart_frame.h"
#include "chart/chart_model.h"
#include "chart/chart_zone_file.h"
#include "chartview/chart_legend.h"
#include "chartview/chart_overlay.h"
#include "chartview/chart_export.h"
#include "chartview/chart_painter.h"
#include "chartview/chart_style.h"
#include "chartview/chart_text.h"
#include "engine/solved_state.h"
#include "engine/state_solver.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_files.h"

namespace vaporin::chartview {
namespace {

chart::MarkedState Solved(const chart::ChartModel& model, double db, double rh) {
  return chart::MarkOf(SolveEntry(model.Constants(), 1, db, rh, nullptr, {}));
}

// The readout of a marked state says what the engine's verdict says, in the
// unit and with the separator on show.
TEST(ChartText, WarningLinesCarryTheVerdict) {
  chart::ChartModel model;
  const chart::MarkedState m = chart::MarkOf(SolveEntry(model.Constants(), 3, 30, 5, nullptr, {}));
  EXPECT_EQ(WarningLines(model.Constants(), m, chart::EnthalpyUnit::kKilojoulesPerKg,
                         QStringLiteral(",")),
            (QStringList{QStringLiteral("二つの入力を満たす状態がありません"),
                         QStringLiteral("乾球温度 30,00 ℃ で比エンタルピーは 30,14 kJ/kg 以上です"
                                        "（入力 20,93 kJ/kg）")}));
  // Real air that holds its entries says nothing.
  EXPECT_TRUE(WarningLines(model.Constants(), Solved(model, 25, 50), chart::EnthalpyUnit::kKcalPerKg,
                           QStringLiteral("."))
                  .isEmpty());
}

// The colour at the pixel that holds the chart point `p` on a canvas of
// `image`'s size.
QColor ColourAt(const QImage& image, const chart::ChartModel& model, chart::ChartPoint p) {
  const chart::ChartFrame frame(image.width(), image.height(), model.Range());
  const chart::PixelPoint px = frame.ToPixel(p);
  return image.pixelColor(static_cast<int>(std::floor(px.px)), static_cast<int>(std::floor(px.py)));
}

bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
             std::abs(a.blue() - b.blue()) <
         30;
}

TEST(ChartRender, MarksTheStateAtThePixelItsValuesMapTo) {
  chart::ChartModel model;
  const chart::MarkedState room = Solved(model, 25.0, 50.0);
  model.AddState(room);
  const QImage image = RenderChartImage(model, QSize(1200, 800), QStringLiteral("."));
  EXPECT_TRUE(Near(ColourAt(image, model, room.Point()), kCurrent));
  // Beside the mark, on plain paper or a line, but not the mark.
  EXPECT_FALSE(Near(ColourAt(image, model, {room.db - 2.0, room.x}), kCurrent));

  // A state beyond saturation is marked in the warning colour, in a range
  // widened for a hot one.
  const chart::MarkedState wet = Solved(model, 80.0, 120.0);
  model.AddState(wet);
  ASSERT_TRUE(model.Range().Contains(wet.Point()));
  const QImage hot = RenderChartImage(model, QSize(900, 600), QStringLiteral("."));
  EXPECT_TRUE(Near(ColourAt(hot, model, wet.Point()), kWarning));
}

TEST(ChartRender, SvgExportLoadsBackWithTheCurves) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  chart::ChartModel model;
  const chart::MarkedState room = Solved(model, 25.0, 50.0);
  model.AddState(room);
  const QString path = dir.filePath("chart.SVG");
  SaveChart(model, QSize(1200, 800), QStringLiteral("."), path);

  QSvgRenderer renderer(path);
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 1200, 800));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray svg = file.readAll();
  // One polyline (or more) per curve, and the labels as text.
  EXPECT_GE(svg.count("<polyline"), static_cast<qsizetype>(model.Curves().curves.size()));
  EXPECT_TRUE(svg.contains("50%"));
  EXPECT_TRUE(svg.contains("DB 25.00"));
  // Every text names the chart's font with a generic fallback.
  const QString text = QString::fromUtf8(svg);
  const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
  int families = 0;
  for (auto it = family.globalMatch(text); it.hasNext(); ++families)
    EXPECT_EQ(it.next().captured(1), QStringLiteral("'IPAPGothic', sans-serif"));
  EXPECT_GT(families, 0);

  // Drawn back, the mark is where the window draws it.
  QImage image(1200, 800, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  EXPECT_TRUE(Near(ColourAt(image, model, room.Point()), kCurrent));
}

TEST(ChartRender, AStateOutsideEveryRangeIsNamedInANote) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  chart::ChartModel model;
  chart::MarkedState hot = Solved(model, 25.0, 50.0);
  hot.db = 150.0;
  model.AddState(hot);
  EXPECT_EQ(model.Range(), chart::kDefaultRange);
  const QString path = dir.filePath("chart.svg");
  SaveChart(model, QSize(1200, 800), QStringLiteral("."), path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString svg = QString::fromUtf8(file.readAll());
  // The SVG holds text in runs split at script changes: compare without tags.
  QString text = svg;
  text.remove(QRegularExpression(QStringLiteral("<[^>]*>|\\s")));
  EXPECT_TRUE(text.contains(QStringLiteral("は線図の範囲外です")));

  // The note stands on a ground of its own in the plot's top right corner:
  // no curve's label is written into it, where the enthalpy and wet-bulb
  // labels of the top edge would otherwise be.
  const QImage image = RenderChartImage(model, QSize(1200, 800), QStringLiteral("."));
  const chart::PixelRect plot = chart::ChartFrame(1200, 800, model.Range()).Plot();
  const QColor families[] = {kRelativeHumidity, kEnthalpy, kWetBulb, kVolume};
  int labelPixels = 0;
  for (int y = static_cast<int>(plot.top) + 7; y < static_cast<int>(plot.top) + 18; ++y)
    for (int x = static_cast<int>(plot.right()) - 250; x < static_cast<int>(plot.right()) - 8; ++x)
      for (const QColor& family : families) labelPixels += Near(image.pixelColor(x, y), family);
  EXPECT_EQ(labelPixels, 0);
}

// Labels and the legend as painted, at the window's first size and larger,
// in both unit systems.
PaintRecord Painted(chart::ChartModel& model, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  PaintRecord record;
  PaintChart(painter, QSizeF(size), model, QStringLiteral("."), {}, &record);
  return record;
}

const PlacedLabel* Find(const PaintRecord& record, const QString& text) {
  for (const PlacedLabel& label : record.labels)
    if (label.text == text) return &label;
  return nullptr;
}

TEST(ChartLabels, EveryRelativeHumidityCurveIsNamedAndNoLabelSitsOnSaturationOrInTheCorner) {
  for (const QSize size : {QSize(960, 590), QSize(1200, 800)}) {
    for (const auto unit : {chart::EnthalpyUnit::kKcalPerKg, chart::EnthalpyUnit::kKilojoulesPerKg}) {
      chart::ChartModel model;
      model.SetUnit(unit);
      model.AddState(Solved(model, 25.0, 50.0));
      const PaintRecord record = Painted(model, size);
      const std::string where = std::to_string(size.width()) + (unit == chart::EnthalpyUnit::kKcalPerKg ? " kcal" : " kJ");
      for (int rh = 10; rh <= 100; rh += 10)
        EXPECT_NE(Find(record, QString::number(rh) + u'%'), nullptr) << rh << "% at " << where;

      // The saturation curve, every pixel along it.
      const chart::ChartFrame frame(size.width(), size.height(), model.Range());
      std::vector<QPointF> saturation;
      for (const chart::Curve& curve : model.Curves().curves) {
        if (curve.family != chart::CurveFamily::kSaturation) continue;
        for (const chart::Polyline& part : curve.parts)
          for (std::size_t i = 1; i < part.size(); ++i) {
            const chart::PixelPoint a = frame.ToPixel(part[i - 1]);
            const chart::PixelPoint b = frame.ToPixel(part[i]);
            const int steps = 1 + static_cast<int>(std::hypot(b.px - a.px, b.py - a.py));
            for (int k = 0; k <= steps; ++k)
              saturation.emplace_back(a.px + (b.px - a.px) * k / steps,
                                      a.py + (b.py - a.py) * k / steps);
          }
      }
      ASSERT_FALSE(saturation.empty());
      const chart::PixelRect& plot = frame.Plot();
      const QRectF corner(plot.left, plot.bottom() - 30, 30, 30);
      for (const PlacedLabel& label : record.labels) {
        EXPECT_FALSE(label.rect.intersects(corner)) << label.text.toStdString() << " at " << where;
        if (label.text.endsWith(u'%')) continue;  // written on its own curve
        for (const QPointF& p : saturation)
          if (label.rect.contains(p)) {
            ADD_FAILURE() << "saturation crosses " << label.text.toStdString() << " at " << where;
            break;
          }
      }
    }
  }
}

// At the smallest chart the window allows, the legend shortens to fit.
TEST(ChartLabels, TheLegendFitsANarrowChart) {
  for (const int width : {560, 700, 1200}) {
    chart::ChartModel model;
    model.SetUnit(chart::EnthalpyUnit::kKilojoulesPerKg);
    const PaintRecord record = Painted(model, QSize(width, 400));
    ASSERT_EQ(record.heading.size(), 6u) << width;  // the title, four families and DP
    for (const QRectF& rect : record.heading) EXPECT_LE(rect.right(), width) << width;
    for (std::size_t i = 1; i < record.heading.size(); ++i)
      EXPECT_FALSE(record.heading[i].intersects(record.heading[i - 1])) << width;
  }
}

// The legend lies under the plot, clear of it and of the canvas's edges:
// an entry for the data and for each zone; for a density map, a colour bar
// whose top is the densest cell's hours in the logging interval's hours.
TEST(ChartLegend, NamesEveryZoneAndEndsTheColourBarAtTheDensestCell) {
  for (const double interval : {1.0, 0.25}) {
    chart::ChartModel model;
    for (const chart::Zone& zone : chart::BuiltinZones().zones) model.AddZone(zone);
    chart::DataSet data;
    data.hoursPerRow = interval;
    for (int i = 0; i < 4000; ++i) {
      chart::DataPoint p;
      p.db = i < 700 ? 24.0 : 5.0 + i * 0.005;
      p.x = i < 700 ? 0.009 : 0.004 + i * 0.000001;
      p.rh = p.h = p.wb = NAN;
      data.points.push_back(p);
    }
    data.values = chart::ValuesOfPoints(model.Constants(), data.points);
    data.rowsRead = data.points.size();
    model.SetData(data);
    const QSize size(900, 600);
    const PaintRecord record = Painted(model, size);
    const chart::ChartFrame frame = ChartFrameOf(QSizeF(size), model);
    const chart::DensityGrid grid = chart::DensityOf(frame, data.points, model.VisibleRows(),
                                                     interval, detail::kDensityCell);
    ASSERT_TRUE(record.densityHours.has_value());
    EXPECT_EQ(*record.densityHours, grid.maxHours);
    EXPECT_EQ(grid.maxHours, 700 * interval);
    std::vector<QString> texts;
    for (const PlacedLabel& label : record.legend) {
      texts.push_back(label.text);
      EXPECT_GT(label.rect.top(), frame.Plot().bottom()) << label.text.toStdString();
      EXPECT_LE(label.rect.right(), size.width());
      EXPECT_LE(label.rect.bottom(), size.height());
    }
    std::vector<QString> expected = {QStringLiteral("データの密度 [時間/セル]"),
                                     detail::HoursText(700 * interval, QStringLiteral("."))};
    for (const chart::Zone& zone : model.Zones()) expected.push_back(QString::fromStdString(zone.Name()));
    std::sort(texts.begin(), texts.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(texts, expected);
  }
}

// Zones stay apart in grey print: the first ten outlines each have a dash
// pattern of their own (a solid line counts as one), and none is drawn in
// the data's grey or the process ink.
TEST(ChartLegend, ZoneOutlinesDifferByDash) {
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_NE(ZonePen(i).color(), kProcessInk);
    EXPECT_NE(ZonePen(i).color().rgb(), kDataDot.rgb());
    for (std::size_t j = i + 1; j < 10; ++j) {
      const bool solid = ZonePen(i).style() == Qt::SolidLine;
      EXPECT_FALSE(solid && ZonePen(j).style() == Qt::SolidLine) << i << " " << j;
      if (!solid && ZonePen(j).style() != Qt::SolidLine) {
        EXPECT_NE(ZonePen(i).dashPattern(), ZonePen(j).dashPattern()) << i << " " << j;
      }
    }
  }
}

// The file's pixels over the layout: the dpi's scale, less where the file
// at its dpi is smaller than the smallest layout, never below half; the
// dialog's text gives the printed size and that scale.
TEST(ChartExport, TheScaleFollowsTheDpiUnlessTheFileIsSmall) {
  const struct {
    QSize size;
    int dpi;
    double scale;
  } cases[] = {
      {{1200, 800}, 96, 1.0},        {{2400, 1500}, 300, 300.0 / 96},
      {{1120, 720}, 192, 2.0},       {{640, 420}, 300, 640.0 / kSmallestLayoutWidth},
      {{1200, 300}, 96, 300.0 / kSmallestLayoutHeight}, {{200, 200}, 48, 0.5},
  };
  for (const auto& c : cases) {
    ExportOptions options;
    options.size = c.size;
    options.dpi = c.dpi;
    EXPECT_DOUBLE_EQ(ExportScale(options), c.scale) << c.size.width() << "x" << c.size.height();
    EXPECT_DOUBLE_EQ(LayoutSize(options).width(), c.size.width() / c.scale);
  }
  ExportOptions small;
  small.size = QSize(640, 420);
  small.dpi = 300;
  EXPECT_EQ(ExportSizeText(small), QStringLiteral("54.2 × 35.6 mm、文字 ×1.14"));
}

// A report writes the enthalpy values on a scale beyond the saturation
// curve: most lines of enthalpy that leave the curve on show have their
// value there, a short way along the line, on the dry-air side of nothing.
TEST(ChartReport, TheEnthalpyScaleStandsBeyondSaturation) {
  chart::ChartModel model;
  const QSize size(1200, 800);
  PaintOptions report;
  report.look = ChartLook::kReport;
  PaintRecord record;
  {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    PaintChart(painter, QSizeF(size), model, QStringLiteral("."), report, &record);
  }
  const chart::ChartFrame frame = ChartFrameOf(QSizeF(size), model, report);
  int lines = 0, named = 0;
  for (const chart::Curve& curve : model.Curves().curves) {
    if (curve.family != chart::CurveFamily::kEnthalpy || curve.beyondSaturation.empty()) continue;
    const chart::PixelPoint leaves = frame.ToPixel(curve.beyondSaturation.front().front());
    if (!frame.Plot().Contains(leaves)) continue;
    ++lines;
    const QString text = CurveLabel(curve, QStringLiteral("."));
    for (const PlacedLabel& label : record.labels) {
      if (label.text != text) continue;
      const QPointF c = label.rect.center();
      const chart::ChartPoint at = frame.FromPixel({c.x(), c.y()});
      if (std::hypot(c.x() - leaves.px, c.y() - leaves.py) < 45 &&
          at.x > chart::SaturationHumidity(model.Constants(), at.db)) {
        ++named;
        break;
      }
    }
  }
  EXPECT_GE(lines, 10);
  EXPECT_GE(2 * named, lines) << named << " of " << lines;
}

// States the trail comes back to share one label; one beyond the range is
// still numbered, at the edge.
TEST(ChartLabels, TrailNumbersOfOneSpotAreWrittenTogether) {
  chart::ChartModel model;
  for (const auto& [db, rh] : std::vector<std::pair<double, double>>{
           {22, 50}, {30, 40}, {22, 50}, {30, 40}, {-30, 50}, {25, 45}})
    model.AddState(Solved(model, db, rh));
  model.SetRange(chart::kDefaultRange);
  const PaintRecord record = Painted(model, QSize(1200, 800));
  EXPECT_NE(Find(record, QStringLiteral("1,3")), nullptr);
  EXPECT_NE(Find(record, QStringLiteral("2,4")), nullptr);
  const PlacedLabel* outside = Find(record, QStringLiteral("5"));
  ASSERT_NE(outside, nullptr);
  const chart::PixelRect plot = chart::ChartFrame(1200, 800, model.Range()).Plot();
  EXPECT_LT(outside->rect.left(), plot.left + 40);  // -30 degC is off the left edge
}

TEST(ChartRender, PngExportAndAFailedSave) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  chart::ChartModel model;
  const QString path = dir.filePath("chart.png");
  SaveChart(model, QSize(640, 480), QStringLiteral("."), path);
  EXPECT_EQ(QImage(path).size(), QSize(640, 480));

  // A pipe is no file to replace: refused, and still a pipe.
  const QString fifo = dir.filePath("pipe.png");
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  EXPECT_THROW(SaveChart(model, QSize(640, 480), QStringLiteral("."), fifo), std::runtime_error);
  struct stat st {};
  ASSERT_EQ(lstat(fifo.toLocal8Bit().constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  const QString nowhere = dir.filePath("missing/chart.png");
  try {
    SaveChart(model, QSize(640, 480), QStringLiteral("."), nowhere);
    FAIL() << "saved into a missing directory";
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
        QStringLiteral("画像を保存できませんでした: ") + nowhere));
  }
}

// A save that cannot be done says why in the system's words, and leaves
// what stood at the path as it was: a disk too small for the file, and
// anything that is not a file (a FIFO is neither replaced nor opened).
TEST(ChartRender, AFailedSaveSaysWhyAndReplacesNothingButAFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  chart::ChartModel model;
  const QString path = dir.filePath("chart.png");
  testing_support::WriteFile(path, "old image");
  {
    const testing_support::FileSizeLimit limit(1000);
    try {
      SaveChart(model, QSize(640, 480), QStringLiteral("."), path);
      ADD_FAILURE() << "saved past the file size limit";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), QStringLiteral("画像を保存できませんでした: %1 (%2)")
                              .arg(path, QString::fromLocal8Bit(std::strerror(EFBIG)))
                              .toStdString());
    }
  }
  EXPECT_EQ(testing_support::ReadFile(path), QByteArray("old image"));
  const QString fifo = dir.filePath("fifo.png");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_THROW(SaveChart(model, QSize(64, 48), QStringLiteral("."), fifo), std::runtime_error);
  struct stat info {};
  ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
            (QStringList{"chart.png", "fifo.png"}));
}

}  // namespace
}  // namespace vaporin::chartview
