#include "chartcli/chart_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace vaporin::chartcli {
namespace {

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

  QTemporaryDir dir;
  ChartStreams streams;
};

// The SVG is well-formed XML of the size asked for, with the zones' names
// and the states as text; the statistics go to stdout.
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
  EXPECT_TRUE(text.contains(QStringLiteral("TC9.9推奨"))) << text.left(300).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("DB30.00℃")));  // the current state's box
  EXPECT_TRUE(streams.out.rfind("zone,side,rows,hours\n", 0) == 0) << streams.out;
  EXPECT_NE(streams.out.find("\"TC 9.9 推奨\",inside,1,1.00\n"), std::string::npos) << streams.out;
  EXPECT_NE(streams.out.find("\"TC 9.9 推奨\",warmer,1,1.00\n"), std::string::npos);
}

TEST_F(ChartCommandTest, PngAtAResolutionPdfAndJson) {
  ASSERT_EQ(Run({"-o", Path("chart.png"), "--size", "800x500", "--dpi", "192"}), 0) << streams.err;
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
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::string out = Path("c.svg");
  const Case cases[] = {
      {{"--batch", "x.csv"}, "--output is required"},
      {{"-o", Path("c.gif")}, "must end in .svg, .png or .pdf"},
      {{"-o", out, "--size", "big"}, "--size big: not WIDTHxHEIGHT"},
      {{"-o", out, "--size", "50x50"}, "200〜10000"},
      {{"-o", out, "--dpi", "5000"}, "48〜1200 dpi"},
      {{"-o", out, "--batch", Path("missing.csv")}, "missing.csv: no such file"},
      {{"-o", out, "--batch", dir.path().toStdString()}, "not a regular file"},
      {{"-o", out, "--batch", Path("one.csv")}, "exactly two input columns"},
      {{"-o", out, "--zones", Path("bad.json")}, "JSON の誤り"},
      {{"-o", out, "--state", "DB=25", "Q=1"}, "\"Q=1\" is not NAME=VALUE"},
      {{"-o", out, "--state", "H=25", "WB=20"}, "この組み合わせでは計算できません"},
      {{"-o", out, "--format", "xml"}, "--format"},
      {{"-o", out, "--month", "7"}, "need a time column"},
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
  EXPECT_NE(streams.err.find("画像を保存できませんでした"), std::string::npos) << streams.err;
}

// -o - is the chart as SVG on stdout, the statistics left out; no file is made.
TEST_F(ChartCommandTest, DashWritesTheSvgToStdout) {
  EXPECT_EQ(Run({"-o", "-", "--zones", "builtin", "--state", "DB=25", "RH=50"}), 0) << streams.err;
  QXmlStreamReader svg(QByteArray::fromStdString(streams.out));
  ASSERT_TRUE(svg.readNextStartElement());
  EXPECT_EQ(svg.name(), QStringLiteral("svg"));
  EXPECT_EQ(streams.out.find("zone,"), std::string::npos);
  EXPECT_FALSE(QFile::exists(QStringLiteral("-")));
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
  EXPECT_EQ(streams.err, "vaporin-chart: 1 rows give no state of air and are left out (first: "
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
#endif

}  // namespace
}  // namespace vaporin::chartcli
