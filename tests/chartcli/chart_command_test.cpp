#include "chartcli/chart_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <QColor>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "chart/chart_curves.h"
#include "chart/chart_frame.h"
#include "chart/chart_zone_file.h"
#include "chartview/chart_style.h"
#include "chartview/chart_text.h"
#include "engine/moist_air.h"
#include "engine/total_pressure.h"
#include "tests/rows/two_day_weather.h"
#include "text/message_catalog.h"

namespace vaporin::chartcli {
namespace {

// vaporin-chart reads its language as vaporin-calc does: English under C,
// the language these tests run it in unless one says otherwise.
class EnglishMessages : public testing::Environment {
 public:
  void SetUp() override { text::SetMessageLanguage(text::Language::kEnglish); }
};
const testing::Environment* const kEnglish = testing::AddGlobalTestEnvironment(new EnglishMessages);

class ChartCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "vaporin-chart");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    streams = {};
    return RunChartCommand(static_cast<int>(argv.size()), argv.data(), "vaporin-chart", streams);
  }
  std::string Path(const char* name) { return dir.filePath(name).toStdString(); }
  void Write(const char* name, const std::string& text) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }

  // A year of hourly rows: a seasonal and a daily swing.
  void WriteYear(const char* name) {
    std::string csv = "time,DB,RH\n";
    char line[96];
    for (int i = 0; i < 8760; ++i) {
      const int day = i / 24, hour = i % 24;
      const QDate date = QDate(2023, 1, 1).addDays(day);
      const double season = -std::cos(2 * M_PI * (day - 20) / 365.0);
      const double db = 15 + 11 * season + 4 * std::sin(2 * M_PI * (hour - 9) / 24.0);
      const double rh = 60 + 15 * std::sin(i * 0.05);
      std::snprintf(line, sizeof line, "%s %02d:00,%.2f,%.1f\n",
                    date.toString(Qt::ISODate).toUtf8().constData(), hour, db, rh);
      csv += line;
    }
    Write(name, csv);
  }

  QTemporaryDir dir;
  ChartStreams streams;
};

struct SvgText {
  QString text;
  double y = 0;
};

// The texts of an SVG with their baselines (the chart's SVG at 96 dpi
// writes no scaling around them). One text may be written in runs (where
// the font changes), text elements one after the other on one baseline:
// they are joined; a drawing between two texts parts them.
std::vector<SvgText> TextsOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&file);
  std::vector<SvgText> texts;
  bool afterText = false;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() != QLatin1String("text")) {
      if (xml.name() != QLatin1String("g")) afterText = false;
      continue;
    }
    const double y = xml.attributes().value("y").toDouble();
    const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    if (afterText && texts.back().y == y)
      texts.back().text += text;
    else
      texts.push_back({text, y});
    afterText = true;
  }
  return texts;
}

// The SVG is well-formed XML of the size asked for, with the zones' names
// and the states as text; the statistics go to stdout.
// Usage errors in the run's language, a range's bounds as they are shown.
TEST_F(ChartCommandTest, UsageErrorsInTheRunsLanguage) {
  const struct {
    std::vector<std::string> args;
    text::Language language;
    const char* err;
  } kCases[] = {
      {{"-o", "c.svg", "--month", "13"}, text::Language::kEnglish,
       "vaporin-chart: --month: Value 13 not in range 1 to 12\n"},
      {{"-o", "c.svg", "--month", "13"}, text::Language::kJapanese,
       "vaporin-chart: --month: 値 13 は 1 から 12 の範囲にありません\n"},
      {{"-o", "c.svg", "--dpi", "big"}, text::Language::kJapanese,
       "vaporin-chart: --dpi: big は数ではありません\n"},
      {{"-o", "c.svg", "--style", "loud"}, text::Language::kEnglish,
       "vaporin-chart: --style: \"loud\" is none of screen, report\n"},
      {{"--month", "1"}, text::Language::kJapanese, "vaporin-chart: --output が必要です\n"},
  };
  for (const auto& c : kCases) {
    text::SetMessageLanguage(c.language);
    EXPECT_EQ(Run(c.args), 2) << c.args.back();
    text::SetMessageLanguage(text::Language::kEnglish);
    EXPECT_EQ(streams.err, c.err) << c.args.back();
  }
}

TEST_F(ChartCommandTest, SvgWithZonesStatesAndData) {
  Write("data.csv", "time,DB,RH\n2024-01-01 00:00,22,50\n2024-01-01 01:00,35,50\n");
  ASSERT_EQ(Run({"-o", Path("chart.svg"), "--batch", Path("data.csv"), "--zones", "builtin",
                 "--state", "DB=25", "RH=50", "--state", "db=30", "x=0.012", "--size", "1600x1000"}),
            0)
      << streams.err;
  QFile file(dir.filePath("chart.svg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QString viewBox, width, text;
  int polylines = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("svg")) {
      viewBox = xml.attributes().value("viewBox").toString();
      width = xml.attributes().value("width").toString();
    }
    if (xml.name() == QLatin1String("polyline")) ++polylines;
    if (xml.name() == QLatin1String("text")) text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(viewBox, QStringLiteral("0 0 1600 1000"));
  EXPECT_TRUE(width.startsWith(QStringLiteral("423.3"))) << width.toStdString();  // mm at 96 per inch
  EXPECT_GT(polylines, 50);
  text.remove(u' ');
  EXPECT_TRUE(text.contains(QStringLiteral("TC9.9recommended"))) << text.left(300).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("DB30.00℃")));  // the current state's box
  EXPECT_TRUE(streams.out.rfind("zone,side,rows,hours\n", 0) == 0) << streams.out;
  EXPECT_NE(streams.out.find("\"TC 9.9 recommended\",inside,1,1.00\n"), std::string::npos) << streams.out;
  EXPECT_NE(streams.out.find("\"TC 9.9 recommended\",warmer,1,1.00\n"), std::string::npos);
}

// Under a ja* locale vaporin-chart's own messages are Japanese too.
TEST_F(ChartCommandTest, MessagesInJapanese) {
  text::SetMessageLanguage(text::Language::kJapanese);
  EXPECT_EQ(Run({"-o", Path("c.svg"), "--range", "10:30"}), 2);
  EXPECT_NE(streams.err.find("--range 10:30: DB_MIN:DB_MAX,X_MIN:X_MAX の形ではありません"),
            std::string::npos)
      << streams.err;
  EXPECT_EQ(Run({"-o", Path("c.svg"), "--batch", Path("none.csv")}), 2);
  EXPECT_NE(streams.err.find("none.csv: ファイルがありません"), std::string::npos) << streams.err;
  text::SetMessageLanguage(text::Language::kEnglish);
}

// The inch-pound face, in English (vaporin-chart under C) and in Japanese.
TEST_F(ChartCommandTest, InchPoundUnitsOnTheChart) {
  for (const text::Language language : {text::Language::kEnglish, text::Language::kJapanese}) {
    text::SetMessageLanguage(language);
    // The state's plain numbers are inch-pound, as vaporin-calc --units ip reads them.
    ASSERT_EQ(Run({"-o", Path("ip.svg"), "--units", "ip", "--zones", "builtin", "--state", "DB=77",
                   "RH=50", "--readout", "--format", "none"}),
              0)
        << streams.err;
    QStringList texts;
    for (const SvgText& t : TextsOf(dir.filePath("ip.svg"))) texts << t.text;
    const bool english = language == text::Language::kEnglish;
    EXPECT_TRUE(texts.contains(english ? QStringLiteral("Dry bulb DB [°F]")
                                       : QStringLiteral("乾球温度 DB [°F]")));
    EXPECT_TRUE(texts.contains(english ? QStringLiteral("Humidity ratio W [gr/lb]")
                                       : QStringLiteral("絶対湿度 W [gr/lb]")));
    EXPECT_TRUE(texts.contains(QStringLiteral("DB 77.00 ℉"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("H 29.29 Btu/lb")));
    EXPECT_TRUE(texts.contains(english ? QStringLiteral("TC 9.9 recommended")
                                       : QStringLiteral("TC 9.9 推奨")));
    // The DB scale at round degF: 70, not 21.11 degC.
    EXPECT_TRUE(texts.contains(QStringLiteral("70")));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const QString& t) { return t.contains(QStringLiteral("14.696 psi")); }));
  }
  text::SetMessageLanguage(text::Language::kEnglish);
  EXPECT_EQ(Run({"-o", Path("ip.svg"), "--units", "metric"}), 2);
}

// A weather file: its station and period in the title, its hours counted
// by month and hour of day.
TEST_F(ChartCommandTest, AWeatherFile) {
  Write("w.epw", rows::testing_support::TwoDayWeatherFile());
  Write("zones.json", R"({"zones": [{"name": "warm", "limits": {"DB": [20, 40]}}]})");
  ASSERT_EQ(Run({"-o", Path("chart.svg"), "--batch", Path("w.epw"), "--zones", Path("zones.json"),
                 "--month", "1", "--hours", "20-23"}),
            0)
      << streams.err;
  EXPECT_EQ(streams.err, "vaporin-chart: " + Path("w.epw") +
                             ": rows without a station pressure (1) are solved at 94.322 kPa, the "
                             "pressure of the station's elevation, 600 m\n"
                             "vaporin-chart: " + Path("w.epw") +
                             ": 2 rows give no state of air and are left out (first: "
                             "line 12: Relative Humidity and Dew Point Temperature: missing)\n");
  // Hours 20 to 23 of both days: DB 20.0 to 21.5.
  EXPECT_NE(streams.out.find("\"warm\",inside,8,8.00\n"), std::string::npos) << streams.out;
  QFile file(dir.filePath("chart.svg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("Testville, Region, XYZ, 1/1 to 1/2")));
  // The pressure given is that of the rows without their own.
  ASSERT_EQ(Run({"-o", Path("chart.svg"), "--batch", Path("w.epw"), "--pressure", "101.325"}), 0)
      << streams.err;
  EXPECT_EQ(streams.err.substr(0, streams.err.find('\n')),
            "vaporin-chart: " + Path("w.epw") +
                ": rows without a station pressure (1) are solved at 101.325 kPa, the pressure given");
}

// A spreadsheet's semicolon file with decimal commas: detected and said once,
// or read as --decimal names it.
TEST_F(ChartCommandTest, DecimalCommasAsTheBatchReadsThem) {
  Write("comma.csv", "DB;RH\n25,5;50\n26;49,5\n");
  Write("zones.json", R"({"zones": [{"name": "warm", "limits": {"DB": [25, 40]}}]})");
  ASSERT_EQ(Run({"-o", Path("chart.svg"), "--batch", Path("comma.csv"), "--zones",
                 Path("zones.json")}),
            0)
      << streams.err;
  EXPECT_EQ(streams.err, "vaporin-chart: " + Path("comma.csv") +
                             ": decimal comma detected; the numbers are read and written with "
                             "\",\" (--decimal . reads them with \".\")\n");
  EXPECT_NE(streams.out.find("\"warm\",inside,2,2.00\n"), std::string::npos) << streams.out;
  // "." named: no row reads, nothing to draw.
  EXPECT_EQ(Run({"-o", Path("point.svg"), "--batch", Path("comma.csv"), "--decimal", "."}), 1);
  EXPECT_NE(streams.err.find("2 rows give no state of air"), std::string::npos) << streams.err;
}

TEST_F(ChartCommandTest, PngAtAResolutionPdfAndJson) {
  ASSERT_EQ(Run({"-o", Path("chart.png"), "--size", "1600x1000", "--dpi", "192"}), 0) << streams.err;
  EXPECT_EQ(QImage(dir.filePath("chart.png")).size(), QSize(1600, 1000));
  EXPECT_TRUE(streams.out.empty());  // no zones, no statistics

  Write("zones.json", R"({"zones": [{"name": "room", "limits": {"DB": [20, 26]}}]})");
  Write("data.csv", "DB,RH\n22,50\n27,50\n");
  ASSERT_EQ(Run({"-o", Path("chart.pdf"), "--zones", Path("zones.json"), "--batch",
                 Path("data.csv"), "--format", "json", "--si"}),
            0)
      << streams.err;
  QFile pdf(dir.filePath("chart.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_NE(streams.out.find("\"name\": \"room\""), std::string::npos) << streams.out;
  EXPECT_NE(streams.out.find("\"rows\": 2"), std::string::npos);
}

TEST_F(ChartCommandTest, UsageErrorsAndUnreadableInputsEndWithTwo) {
  Write("one.csv", "DB\n25\n");
  Write("bad.json", "{");
  // Past a zone file's size, out of its range, past the double range.
  std::string huge = R"({"zones": [{"name": "huge", "axes": ["DB", "RH"], "points": [)";
  for (int k = 0; k < 100000; ++k) huge += k ? ", [23.00, 45.00]" : "[23.00, 45.00]";
  Write("huge.json", huge + "]}]}");
  Write("cold.json", R"({"zones": [{"name": "cold", "limits": {"DB": [-500, 20]}}]})");
  Write("wide.json", R"({"zones": [{"name": "w", "limits": {"DB": [1e400, 20]}}]})");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::string out = Path("c.svg");
  const Case cases[] = {
      {{"--batch", "x.csv"}, "--output is required"},
      {{"-o", Path("c.gif")}, "must end in .svg, .png or .pdf"},
      {{"-o", out, "--size", "big"}, "--size big: not WIDTHxHEIGHT"},
      {{"-o", out, "--size", "50x50"}, "the size is 200 to 10000 pixels"},
      {{"-o", out, "--dpi", "5000"}, "the resolution is 48 to 1200 dpi"},
      {{"-o", out, "--batch", Path("missing.csv")}, "missing.csv: no such file"},
      {{"-o", out, "--batch", dir.path().toStdString()}, "not a regular file"},
      {{"-o", out, "--batch", Path("one.csv")}, "exactly two input columns"},
      {{"-o", out, "--zones", Path("bad.json")}, "JSON error"},
      {{"-o", out, "--zones", Path("huge.json")}, "huge.json: too large"},
      {{"-o", out, "--zones", Path("cold.json")},
       "zone “cold”: lower limit: DB −500.00 ℃ is outside −60 to 100 ℃"},
      {{"-o", out, "--zones", Path("wide.json")}, "a JSON number is too large"},
      {{"-o", out, "--state", "DB=25", "Q=1"}, "--state: unknown quantity \"Q\""},
      {{"-o", out, "--state", "H=25", "WB=20"}, "this pair of quantities cannot be calculated"},
      {{"-o", out, "--format", "xml"}, "--format"},
      {{"-o", out, "--month", "7"}, "need a time column"},
      {{"-o", out, "--pressure", "5kPa"}, "--pressure: the total pressure must lie between"},
      {{"-o", out, "--units", "ip", "--pressure", "16"},
       "--pressure: the total pressure must lie between 5.8016 and 15.9541 psi"},
      {{"-o", out, "--units", "ip", "--altitude", "30000"},
       "--altitude: the altitude must lie between -2,291 and 23,574 ft"},
      {{"-o", out, "--altitude", "3km"}, "--altitude: unknown altitude unit"},
      {{"-o", out, "--pressure", "90", "--altitude", "100"}, "excludes"},
      {{"-o", out, "--range", "10:30"}, "--range 10:30: not DB_MIN:DB_MAX,X_MIN:X_MAX"},
      {{"-o", out, "--range", "30:10,0:0.02"}, "at least 2 degC wide"},
      {{"-o", out, "--range", "0:30,0:2"}, "X from 0 to 1 kg/kg'"},
      {{"-o", out, "--batch", Path("one.csv"), "--columns", "DB"}, "--columns: \"DB\" is not NAME=COLUMN"},
      {{"-o", out, "--style", "print"}, "--style"},
      {{"-o", out, "--delimiter", "|"}, "--delimiter"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    if (std::string(c.message) == "need a time column") {
      Write("plain.csv", "DB,RH\n25,50\n");
      args.insert(args.end(), {"--batch", Path("plain.csv")});
    }
    EXPECT_EQ(Run(args), 2) << c.message;
    EXPECT_NE(streams.err.find(c.message), std::string::npos) << streams.err;
    EXPECT_EQ(streams.err.rfind("vaporin-chart: ", 0), 0u) << streams.err;
  }
  EXPECT_FALSE(QFile::exists(dir.filePath("c.svg")));
  // A chart that cannot be written: status 1.
  EXPECT_EQ(Run({"-o", Path("missing/c.svg")}), 1);
  EXPECT_NE(streams.err.find("Could not save the picture"), std::string::npos) << streams.err;
}

// -o - is the chart as SVG on stdout, the statistics left out; no file is made.
TEST_F(ChartCommandTest, DashWritesTheSvgToStdout) {
  EXPECT_EQ(Run({"-o", "-", "--zones", "builtin", "--state", "DB=25", "RH=50"}), 0) << streams.err;
  QXmlStreamReader svg(QByteArray::fromStdString(streams.out));
  ASSERT_TRUE(svg.readNextStartElement());
  EXPECT_EQ(svg.name(), QStringLiteral("svg"));
  EXPECT_EQ(streams.out.find("zone,side,rows"), std::string::npos);  // the statistics' header
  EXPECT_FALSE(QFile::exists(QStringLiteral("-")));
}

// Under the plot, below the temperature scale's title, the legend names
// every zone once, the built-in ones and one from a file, and the data.
TEST_F(ChartCommandTest, TheLegendNamesEveryZoneOnce) {
  Write("zones.json", R"({"zones": [{"name": "Office room", "limits": {"DB": [22, 26]}}]})");
  Write("data.csv", "DB,RH\n22,50\n27,50\n");
  for (const char* size : {"1200x800", "640x420"}) {
    ASSERT_EQ(Run({"-o", Path("chart.svg"), "--zones", "builtin", Path("zones.json"), "--batch",
                   Path("data.csv"), "--state", "DB=25", "RH=50", "--size", size, "--format",
                   "none"}),
              0)
        << streams.err;
    const std::vector<SvgText> texts = TextsOf(dir.filePath("chart.svg"));
    double scaleTitle = -1;
    for (const SvgText& t : texts)
      if (t.text == QStringLiteral("Dry bulb DB [℃]")) scaleTitle = t.y;
    ASSERT_GT(scaleTitle, 0) << size;
    std::vector<QString> names;
    for (const chart::Zone& zone : chart::BuiltinZones().zones)
      names.push_back(QString::fromStdString(zone.Name()));
    names.push_back(QStringLiteral("Office room"));
    names.push_back(QStringLiteral("Data (2 rows)"));
    for (const QString& name : names) {
      int below = 0;
      for (const SvgText& t : texts) below += t.text == name && t.y > scaleTitle;
      EXPECT_EQ(below, 1) << name.toStdString() << " at " << size;
    }
  }
}

// --size is the file's pixels whatever the dpi; the dpi is written in the
// PNG and sets the PDF's page. A year of data is a density map: in the PDF
// as vector cells, so no image in it, lossy or not.
TEST_F(ChartCommandTest, TheFileHasThePixelsAskedAndNoLossyImage) {
  WriteYear("year.csv");
  for (const char* dpi : {"96", "300"}) {
    ASSERT_EQ(Run({"-o", Path("chart.png"), "--size", "640x420", "--dpi", dpi, "--batch",
                   Path("year.csv"), "--format", "none"}),
              0)
        << streams.err;
    const QImage png(dir.filePath("chart.png"));
    EXPECT_EQ(png.size(), QSize(640, 420)) << dpi;
    EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, std::stod(dpi), 0.5);
  }
  ASSERT_EQ(Run({"-o", Path("chart.pdf"), "--size", "2400x1500", "--dpi", "300", "--batch",
                 Path("year.csv"), "--zones", "builtin", "--format", "none"}),
            0)
      << streams.err;
  QFile pdf(dir.filePath("chart.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // 2400 x 1500 px at 300 per inch: 576 x 360 pt.
  EXPECT_TRUE(pdf.readAll().contains("/MediaBox [0 0 576.000000 360.000000]"));
  const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
  if (pdfimages.isEmpty()) GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
  QProcess list;
  list.start(pdfimages, {QStringLiteral("-list"), dir.filePath("chart.pdf")});
  ASSERT_TRUE(list.waitForFinished(30000));
  ASSERT_EQ(list.exitCode(), 0);
  const QStringList lines =
      QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();  // the heading only
}

// The chart is drawn at the pressure asked: its heading says so and its
// saturation curve passes through saturated air of that pressure.
TEST_F(ChartCommandTest, ThePressureOrAltitudeDrawsItsSaturationCurve) {
  MoistAirState low{};
  InitializeMoistAir(low, MmHgOfKPa(84.5));
  MoistAirState sea{};
  InitializeMoistAir(sea);
  const chart::ChartRange range{0, 40, 0, 0.04};
  const chart::ChartFrame frame(1200, 800, range);
  const auto darkAt = [&](const QImage& image, double db, double x) {
    const chart::PixelPoint p = frame.ToPixel({db, x});
    const QColor c = image.pixelColor(static_cast<int>(p.px), static_cast<int>(p.py));
    return c.lightness() < 90;
  };
  ASSERT_EQ(Run({"-o", Path("low.png"), "--pressure", "84.5kPa", "--range", "0:40,0:0.04"}), 0)
      << streams.err;
  const QImage image(dir.filePath("low.png"));
  EXPECT_TRUE(darkAt(image, 30, chart::SaturationHumidity(low, 30)));
  EXPECT_FALSE(darkAt(image, 30, chart::SaturationHumidity(sea, 30)));

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--pressure", "84.5kPa"}, {"--altitude", "1500m"}}) {
    std::vector<std::string> all = {"-o", Path("c.svg"), "--si"};
    all.insert(all.end(), args.begin(), args.end());
    ASSERT_EQ(Run(all), 0) << streams.err;
    const double mmHg = TotalPressureOf(args[0] == "--pressure"
                                            ? PressureEntry{84.5, PressureUnit::kKPa, false}
                                            : PressureEntry{1500, PressureUnit::kMmHg, true});
    const QString heading =
        chartview::ChartHeading(mmHg, chart::EnthalpyUnit::kKilojoulesPerKg, QStringLiteral("."));
    bool found = false;
    for (const SvgText& t : TextsOf(dir.filePath("c.svg"))) found |= t.text == heading;
    EXPECT_TRUE(found) << heading.toStdString();
  }
}

// The range asked is the range drawn, even for a state it leaves near its
// edge; the title replaces the chart's name; the box of values only with
// --readout, the mark's short label always.
TEST_F(ChartCommandTest, RangeTitleAndReadout) {
  ASSERT_EQ(Run({"-o", Path("c.png"), "--range", "10:30,0.005:0.02", "--state", "DB=12", "X=0.006"}),
            0)
      << streams.err;
  const QImage image(dir.filePath("c.png"));
  const chart::PixelPoint mark =
      chart::ChartFrame(1200, 800, {10, 30, 0.005, 0.02}).ToPixel({12, 0.006});
  EXPECT_EQ(image.pixelColor(static_cast<int>(mark.px), static_cast<int>(mark.py)),
            chartview::kCurrent);

  const auto texts = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"-o", Path("c.svg"), "--state", "DB=25", "RH=50"};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(Run(args), 0) << streams.err;
    QString all;
    for (const SvgText& t : TextsOf(dir.filePath("c.svg"))) all += t.text + u'\n';
    return all;
  };
  const QString plain = texts({});
  EXPECT_TRUE(plain.contains(QStringLiteral("DB 25.00 ℃, RH 50.00 %\n"))) << plain.toStdString();
  EXPECT_FALSE(plain.contains(QStringLiteral("WB 17.88")));
  const QString boxed = texts({"--readout", "--title", "Room air, July", "--style", "report"});
  EXPECT_TRUE(boxed.contains(QStringLiteral("WB 17.88 ℃\n"))) << boxed.toStdString();
  EXPECT_TRUE(boxed.contains(QStringLiteral("Room air, July  760 mmHg\n")));
}

// The input columns by name, as vaporin-calc takes them; a table none of
// whose rows gives air draws nothing and ends with 1 and the count.
TEST_F(ChartCommandTest, ColumnsByNameAndATableOfFailedRows) {
  Write("logger.csv", "Temp_1;Hum_1;note\n22;50;a,b\n24;45;b\n");
  ASSERT_EQ(Run({"-o", Path("c.svg"), "--batch", Path("logger.csv"), "--zones", "builtin",
                 "--columns", "DB=Temp_1,RH=Hum_1", "--delimiter", ";"}),
            0)
      << streams.err;
  EXPECT_NE(streams.out.find("\"TC 9.9 recommended\",inside,2,"), std::string::npos) << streams.out;
  // The delimiter given is the one read, where the header alone would say
  // otherwise.
  Write("commas.csv", "x;y,Temp_1,Hum_1\n1;2,22,50\n");
  EXPECT_EQ(Run({"-o", Path("c.svg"), "--batch", Path("commas.csv"), "--columns",
                 "DB=Temp_1,RH=Hum_1", "--delimiter", ";"}),
            2);
  EXPECT_NE(streams.err.find("no column \"Temp_1\" for DB"), std::string::npos) << streams.err;

  Write("bad.csv", "DB,RH\nabc,50\n,40\n30,500\n");
  EXPECT_EQ(Run({"-o", Path("bad.svg"), "--batch", Path("bad.csv")}), 1);
  EXPECT_NE(streams.err.find("bad.csv: no row could be drawn (3 rows read, 3 give no state of air)"),
            std::string::npos)
      << streams.err;
  EXPECT_FALSE(QFile::exists(dir.filePath("bad.svg")));
  // Rows left out are counted against the file they came from.
  Write("some.csv", "DB,RH\n22,50\nabc,50\n");
  EXPECT_EQ(Run({"-o", Path("some.svg"), "--batch", Path("some.csv")}), 0) << streams.err;
  EXPECT_NE(streams.err.find("some.csv: 1 rows give no state of air and are left out"),
            std::string::npos)
      << streams.err;

  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(streams.out.rfind("vaporin-chart ", 0), 0u) << streams.out;
}

// A chain of steps is drawn from its own entering air, or from the last
// state marked, its points named and the chain in the legend; a chain
// without entering air and no state is a usage error.
TEST_F(ChartCommandTest, AProcessChainIsDrawnAndNamed) {
  const std::string steps =
      R"("flow": {"volume": 3000}, "steps": [{"type": "coil", "ADP": 12, "bypass_factor": 0.1},)"
      R"( {"type": "sensible", "DB": 18}]})";
  Write("chain.json", "{\"entering\": {\"DB\": 30, \"RH\": 60}, " + steps);
  Write("bare.json", "{" + steps);
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{"--process", Path("chain.json")},
        {"--process", Path("bare.json"), "--state", "DB=30", "RH=60"}}) {
    std::vector<std::string> args = {"-o", Path("c.svg")};
    args.insert(args.end(), extra.begin(), extra.end());
    ASSERT_EQ(Run(args), 0) << streams.err;
    QStringList texts;
    for (const SvgText& t : TextsOf(dir.filePath("c.svg"))) texts << t.text;
    for (const char* name : {"P0", "P1", "P2", "ADP", "Process P0→P2", "Coil → ADP (apparatus dew point)"})
      EXPECT_TRUE(texts.contains(QString::fromUtf8(name))) << name << " with " << extra.back();
  }
  EXPECT_EQ(Run({"-o", Path("c.svg"), "--process", Path("bare.json")}), 2);
  EXPECT_NE(streams.err.find("bare.json: no \"entering\" air"), std::string::npos) << streams.err;
  // In a Japanese run, that and a file too large for a chain.
  Write("big.json", std::string(1024 * 1024 + 1, ' '));
  text::SetMessageLanguage(text::Language::kJapanese);
  EXPECT_EQ(Run({"-o", Path("c.svg"), "--process", Path("bare.json")}), 2);
  EXPECT_NE(streams.err.find("bare.json: 入口の空気 \"entering\" がありません。"), std::string::npos)
      << streams.err;
  EXPECT_EQ(Run({"-o", Path("c.svg"), "--process", Path("big.json")}), 2);
  EXPECT_NE(streams.err.find("big.json: 1 MB を超えています。処理のファイルではありません"),
            std::string::npos)
      << streams.err;
  text::SetMessageLanguage(text::Language::kEnglish);
}

#ifdef VAPORIN_CALC
// `vaporin-calc chart` is the same command, drawn by the program beside it.
TEST_F(ChartCommandTest, VaporinCalcHandsTheChartOver) {
  QProcess calc;
  calc.start(QStringLiteral(VAPORIN_CALC),
             {QStringLiteral("chart"), QStringLiteral("-o"), dir.filePath("c.png"),
              QStringLiteral("--size"), QStringLiteral("640x400")});
  ASSERT_TRUE(calc.waitForFinished(30000));
  EXPECT_EQ(calc.exitCode(), 0) << calc.readAllStandardError().toStdString();
  EXPECT_EQ(QImage(dir.filePath("c.png")).size(), QSize(640, 400));
  calc.start(QStringLiteral(VAPORIN_CALC), {QStringLiteral("chart"), QStringLiteral("-o"),
                                            dir.filePath("c.txt")});
  ASSERT_TRUE(calc.waitForFinished(30000));
  EXPECT_EQ(calc.exitCode(), 2);
  EXPECT_TRUE(calc.readAllStandardError().startsWith("vaporin-calc chart: "));
}

// A day-first logger every 30 minutes, with a row of empty cells: the
// chart's statistics and the chain's batch count the same 24 hours, and both
// account for the empty row.
TEST_F(ChartCommandTest, HalfHourLogCountsTheSameHoursAsTheChainBatch) {
  std::string csv = "Date/Time,DB,RH\n";
  char line[64];
  for (int k = 0; k < 48; ++k) {
    const int minutes = 12 * 60 + 30 * k;  // from the 12th of July at 12:00
    std::snprintf(line, sizeof line, "%02d/07/2024 %02d:%02d,%d,50\n", 12 + minutes / 1440,
                  minutes % 1440 / 60, minutes % 60, 20 + k % 10);
    csv += line;
    if (k == 20) csv += ",,\n";
  }
  Write("log.csv", csv);
  ASSERT_EQ(Run({"-o", Path("c.svg"), "--batch", Path("log.csv"), "--zones", "builtin", "--format",
                 "json"}),
            0)
      << streams.err;
  EXPECT_NE(streams.out.find("\"rows\": 48,\n  \"hours\": 24.0,\n  \"hours_per_row\": 0.5"),
            std::string::npos)
      << streams.out.substr(0, 200);
  EXPECT_EQ(streams.err, "vaporin-chart: " + Path("log.csv") +
                             ": 1 rows give no state of air and are left out (first: "
                             "line 23: DB: empty cell)\n");

  Write("chain.json", R"({"flow": {"volume": 3000}, "steps": [{"type": "sensible", "DB": 18}]})");
  QProcess calc;
  calc.start(QStringLiteral(VAPORIN_CALC), {QStringLiteral("process"), dir.filePath("chain.json"),
                                            QStringLiteral("--batch"), dir.filePath("log.csv")});
  ASSERT_TRUE(calc.waitForFinished(30000));
  const std::string err = calc.readAllStandardError().toStdString();
  EXPECT_EQ(calc.exitCode(), 1) << err;  // the empty row failed
  EXPECT_NE(err.find(": 24.0 hours, 30 min a row (the time column);"), std::string::npos) << err;
  EXPECT_NE(err.find("1 of 49 rows failed; first at line 23: DB: empty cell"), std::string::npos)
      << err;

  // Dates that read both ways need the order where hours are counted.
  Write("both.csv", "time,DB,RH\n01/07/2024,25,50\n02/07/2024,25,50\n");
  EXPECT_EQ(Run({"-o", Path("c.svg"), "--batch", Path("both.csv"), "--zones", "builtin"}), 2);
  EXPECT_NE(streams.err.find("give --date-order dmy or mdy"), std::string::npos) << streams.err;
  ASSERT_EQ(Run({"-o", Path("c.svg"), "--batch", Path("both.csv"), "--zones", "builtin",
                 "--date-order", "dmy", "--format", "json"}),
            0)
      << streams.err;
  EXPECT_NE(streams.out.find("\"hours_per_row\": 24.0"), std::string::npos) << streams.out;
  EXPECT_EQ(Run({"-o", Path("c.svg"), "--batch", Path("both.csv"), "--date-order", "yd"}), 2);
  EXPECT_NE(streams.err.find("--date-order: \"yd\" is none of dmy, mdy, ymd"), std::string::npos)
      << streams.err;
  // Without zones or a filter the chart is drawn, without times, and says why.
  EXPECT_EQ(Run({"-o", Path("c.svg"), "--batch", Path("both.csv")}), 0);
  EXPECT_NE(streams.err.find("may be day first or month first"), std::string::npos)
      << streams.err;
}

// Hours coloured by an air handler's mode: each mode's dots in its own
// colour, the legend naming each mode's hours (a year's together), and the
// modes' summary after the statistics the same table vaporin-calc modes
// writes for the file.
TEST_F(ChartCommandTest, HoursColouredByModeWithTheirSummary) {
  WriteYear("year.csv");
  Write("modes.json", R"({
    "envelope": {"name": "recommended", "DB_min": 18, "DB_max": 27, "DP_min": -9, "DP_max": 15, "RH_max": 60},
    "supply_DB": 24, "return": {"DB": 35, "RH": 25}, "flow": {"mass": 10000},
    "min_outdoor_share": 0.1,
    "modes": [{"type": "economizer", "humidifier_trim": true},
              {"type": "mechanical", "ADP": 10, "bypass_factor": 0.1},
              {"type": "heating"}]})");
  ASSERT_EQ(Run({"-o", Path("modes.svg"), "--batch", Path("year.csv"), "--modes", Path("modes.json")}), 0)
      << streams.err;
  const std::string summary = streams.out;
  EXPECT_EQ(summary.rfind("case,table,row,economizer,", 0), 0u) << summary;

  double legendHours = 0;
  int entries = 0;
  for (const SvgText& t : TextsOf(dir.filePath("modes.svg"))) {
    for (const char* mode : {"economizer", "direct-evaporative", "indirect-evaporative",
                             "mechanical", "heating", "no mode"}) {
      const QString head = QString::fromUtf8(mode) + QStringLiteral(" (");
      if (!t.text.startsWith(head) || !t.text.endsWith(QStringLiteral(" h)"))) continue;
      ++entries;
      QString hours = t.text.mid(head.size());
      hours.chop(3);
      legendHours += hours.remove(QLatin1Char(',')).toDouble();
      // The summary's hours of that mode, in the legend.
      if (QString::fromUtf8(mode) == QStringLiteral("economizer")) {
        EXPECT_NE(summary.find("recommended,hours,," + hours.toStdString() + ".0,"), std::string::npos)
            << summary;
      }
    }
  }
  EXPECT_EQ(entries, 6);
  EXPECT_EQ(legendHours, 8760);
  // The dots of the two modes the year needs, in their colours.
  QFile svg(dir.filePath("modes.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray drawn = svg.readAll();
  for (std::size_t k : {0u, 3u}) {
    EXPECT_TRUE(drawn.contains(chartview::ClassDot(k).name().toLatin1())) << k;
  }

  QProcess calc;
  calc.start(QStringLiteral(VAPORIN_CALC),
             {QStringLiteral("modes"), dir.filePath("modes.json"), QStringLiteral("--batch"),
              dir.filePath("year.csv"), QStringLiteral("-o"), dir.filePath("hours.csv"),
              QStringLiteral("--summary"), dir.filePath("summary.csv")});
  ASSERT_TRUE(calc.waitForFinished(30000));
  EXPECT_EQ(calc.exitCode(), 0) << calc.readAllStandardError().toStdString();
  QFile written(dir.filePath("summary.csv"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll().toStdString(), summary);

  // On the inch-pound face the summary is the inch-pound one vaporin-calc
  // modes --units ip writes: energy in kBtu, water in US gallons. The file
  // and the cells name their units, so the hours are the same as above.
  QFile year(dir.filePath("year.csv"));
  ASSERT_TRUE(year.open(QIODevice::ReadOnly));
  std::string celsius = year.readAll().toStdString();
  celsius.replace(0, celsius.find('\n'), "time,DB[°C],RH");
  Write("year_c.csv", celsius);
  QFile conventional(dir.filePath("modes.json"));
  ASSERT_TRUE(conventional.open(QIODevice::ReadOnly));
  Write("modes_c.json", "{\"units\": \"conventional\", " + conventional.readAll().toStdString().substr(1));
  ASSERT_EQ(Run({"-o", Path("ip.svg"), "--batch", Path("year_c.csv"), "--modes", Path("modes_c.json"),
                 "--units", "ip"}),
            0)
      << streams.err;
  const std::string ipSummary = streams.out;
  EXPECT_NE(ipSummary.find(",coil_kBtu,"), std::string::npos) << ipSummary;
  EXPECT_NE(ipSummary.find(",humidifier_gal,"), std::string::npos) << ipSummary;
  QProcess ipCalc;
  ipCalc.start(QStringLiteral(VAPORIN_CALC),
               {QStringLiteral("modes"), dir.filePath("modes_c.json"), QStringLiteral("--batch"),
                dir.filePath("year_c.csv"), QStringLiteral("--units"), QStringLiteral("ip"),
                QStringLiteral("-o"), dir.filePath("hours.csv"), QStringLiteral("--summary"),
                dir.filePath("summary_ip.csv")});
  ASSERT_TRUE(ipCalc.waitForFinished(30000));
  EXPECT_EQ(ipCalc.exitCode(), 0) << ipCalc.readAllStandardError().toStdString();
  QFile writtenIp(dir.filePath("summary_ip.csv"));
  ASSERT_TRUE(writtenIp.open(QIODevice::ReadOnly));
  EXPECT_EQ(writtenIp.readAll().toStdString(), ipSummary);
  const std::string hours = summary.substr(0, summary.find("\nrecommended,coil_kWh"));
  EXPECT_EQ(ipSummary.substr(0, hours.size()), hours);

  // The modes need the hours to run over.
  EXPECT_EQ(Run({"-o", Path("m.svg"), "--modes", Path("modes.json")}), 2);
  EXPECT_EQ(streams.err, "vaporin-chart: --modes needs --batch, the hours to run the modes over\n");
}
#endif

}  // namespace
}  // namespace vaporin::chartcli

namespace vaporin::chartcli {
namespace {

// A month or hours in which the table has no row draw no chart that looks
// empty: the same verdict as a table of which no row can be drawn.
TEST_F(ChartCommandTest, AFilterThatKeepsNoRowDrawsNoChart) {
  Write("t1.csv", "time,DB,RH\n2023-01-10 12:00,22,50\n2023-02-10 13:00,24,45\n");
  for (const std::vector<std::string>& filter :
       {std::vector<std::string>{"--month", "5"}, std::vector<std::string>{"--hours", "0-3"}}) {
    std::vector<std::string> args = {"-o", Path("t1.svg"), "--batch", Path("t1.csv")};
    args.insert(args.end(), filter.begin(), filter.end());
    EXPECT_EQ(Run(args), 1) << filter[0];
    EXPECT_NE(streams.err.find("t1.csv: no row falls in the months and hours chosen (2 rows read)"),
              std::string::npos)
        << streams.err;
    EXPECT_FALSE(QFile::exists(dir.filePath("t1.svg")));
  }
  EXPECT_EQ(Run({"-o", Path("t1.svg"), "--batch", Path("t1.csv"), "--month", "2"}), 0) << streams.err;
}

// A state that is not real air is drawn, and said so with the verdict's words
// as vaporin-calc says them; a real one says nothing.
TEST_F(ChartCommandTest, AStateThatIsNotAirIsSaidSo) {
  EXPECT_EQ(Run({"-o", Path("s.svg"), "--state", "DB=25", "RH=120"}), 0);
  EXPECT_NE(streams.err.find("vaporin-chart: warning: not a physically possible state: relative "
                             "humidity above 100 %"),
            std::string::npos)
      << streams.err;
  EXPECT_TRUE(QFile::exists(dir.filePath("s.svg")));
  EXPECT_EQ(Run({"-o", Path("s.svg"), "--state", "DB=25", "RH=50"}), 0);
  EXPECT_EQ(streams.err, "");
}

}  // namespace
}  // namespace vaporin::chartcli
