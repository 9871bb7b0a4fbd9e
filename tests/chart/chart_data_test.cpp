#include "text/message_catalog.h"
#include "chart/chart_data_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/chart_model.h"
#include "engine/solve_control.h"
#include "rows/input_columns.h"
#include "tests/rows/two_day_weather.h"

namespace vaporin::chart {
namespace {

class DataReadTest : public ::testing::Test {
 protected:
  // The rows' messages are checked in English here.
  void SetUp() override {
    InitializeMoistAir(s);
    text::SetMessageLanguage(text::Language::kEnglish);
  }
  void TearDown() override { text::SetMessageLanguage(text::Language::kJapanese); }
  DataSet Read(const std::string& csv, DataReadOptions options = {}) {
    rows::StringSource source(csv, 7);  // small reads cross the reader's refills
    return ReadData(source, "log.csv", s, options);
  }
  MoistAirState s{};
};

TEST_F(DataReadTest, RowsTimesAndSkippedRows) {
  const DataSet data = Read(
      "time;DB [°C];RH [%];note\r\n"
      "2024-07-01 13:00;25;50;a\r\n"
      "\r\n"
      "2024-07-01 13:30;26;;empty RH\r\n"
      "2024-07-01 14:00;27;55;\"b;c\"\r\n"
      "2024-12-31T23:30;5;80;\r\n");
  EXPECT_EQ(data.rowsRead, 4u);  // the blank line is no row
  EXPECT_EQ(data.rowsSkipped, 1u);
  EXPECT_EQ(data.firstProblem, "line 4: RH [%]: empty cell");
  ASSERT_EQ(data.points.size(), 3u);
  EXPECT_EQ(data.points[0].db, 25.0);
  EXPECT_EQ(data.points[0].rh, 50.0);
  EXPECT_NEAR(data.points[0].x, 0.00987, 5e-6);
  EXPECT_EQ(data.points[1].hour, 14);
  EXPECT_EQ(data.points[2].month, 12);
  EXPECT_EQ(data.points[2].hour, 23);
  EXPECT_TRUE(data.hasTime);
  EXPECT_DOUBLE_EQ(data.hoursPerRow, 0.5);  // the median step
  ASSERT_EQ(data.values.size(), 3u);
  // The zone values are the solved ones, not solved again.
  EXPECT_EQ(data.values[0][static_cast<int>(ZoneQuantity::kRelativeHumidity)], 50.0);
  EXPECT_EQ(data.values[0][static_cast<int>(ZoneQuantity::kWetBulb)], data.points[0].wb);
}

// A file the command line's batch wrote loads by its DB and X columns.
TEST_F(DataReadTest, ABatchOutputFileLoads) {
  const DataSet data = Read(
      "DB[°C],RH[%],X[kg/kg'],H[kcal/kg],WB[°C],V[m3/kg],status\n"
      "25.00,50.00,0.00987,12.01,17.88,0.8580,ok\n");
  ASSERT_EQ(data.points.size(), 1u);
  EXPECT_EQ(data.points[0].x, 0.00987);
  EXPECT_FALSE(data.hasTime);
  EXPECT_EQ(data.hoursPerRow, 1.0);
}

// A spreadsheet's semicolon file with decimal commas loads as the command
// line's batch reads it: detected, or as --decimal names it.
TEST_F(DataReadTest, DecimalCommasAreDetectedOrNamed) {
  const std::string csv = "DB;RH\n25,5;50\n26;49,5\n";
  const DataSet detected = Read(csv);
  ASSERT_EQ(detected.points.size(), 2u);
  EXPECT_EQ(detected.points[0].db, 25.5);
  EXPECT_EQ(detected.points[1].rh, 49.5);
  ASSERT_EQ(detected.readingNotices.size(), 1u);
  EXPECT_NE(detected.readingNotices[0].find("decimal comma detected"), std::string::npos);
  DataReadOptions point;
  point.decimal = ".";
  const DataSet named = Read(csv, point);
  EXPECT_TRUE(named.points.empty());
  EXPECT_EQ(named.rowsSkipped, 2u);
  EXPECT_TRUE(named.readingNotices.empty());
}

// Cells whose header names no unit are in the chart's unit system, as the
// batch reads them: on the inch-pound chart a bare H is Btu/lb, DB and WB
// degF, W lb/lb and V ft3/lb, to the bits of the same cells with their
// units named. On the conventional chart the bare H is kcal/kg.
TEST_F(DataReadTest, BareColumnsAreInTheChartsUnitSystem) {
  struct Case {
    const char* bare;
    const char* named;
  };
  const Case cases[] = {
      {"DB,W\n77,0.00987\n", "DB[°F],W[kg/kg]\n77,0.00987\n"},
      {"DB,H\n77,28.4\n", "DB[°F],H[Btu/lb]\n77,28.4\n"},
      {"DB,WB\n77,64.2\n", "DB[°F],WB[°F]\n77,64.2\n"},
      {"DB,V\n77,13.7\n", "DB[°F],V[ft3/lb]\n77,13.7\n"},
      {"H,RH\n28.4,45\n", "H[Btu/lb],RH[%]\n28.4,45\n"},
  };
  DataReadOptions ip;
  ip.units = text::UnitSystem::kIP;
  for (const Case& c : cases) {
    const DataSet bare = Read(c.bare, ip);
    const DataSet named = Read(c.named);
    ASSERT_EQ(bare.points.size(), 1u) << c.bare << bare.firstProblem;
    ASSERT_EQ(named.points.size(), 1u) << c.named << named.firstProblem;
    const DataPoint& b = bare.points[0];
    const DataPoint& n = named.points[0];
    EXPECT_EQ(b.db, n.db) << c.bare;
    EXPECT_EQ(b.x, n.x) << c.bare;
    EXPECT_EQ(b.rh, n.rh) << c.bare;
    EXPECT_EQ(b.h, n.h) << c.bare;
    EXPECT_EQ(b.wb, n.wb) << c.bare;
  }
  // 77 degF is 25 degC exactly; 28.4 Btu/lb is (28.4 - 7.68) / 1.8 kcal/kg.
  const DataSet ipH = Read("DB,H\n77,28.4\n", ip);
  ASSERT_EQ(ipH.points.size(), 1u);
  EXPECT_EQ(ipH.points[0].db, 25.0);
  EXPECT_NEAR(ipH.points[0].h, (28.4 - 7.68) / 1.8, 1e-12);
  EXPECT_NEAR(ipH.points[0].rh, 45.6, 0.5);
  // The same cells on the conventional chart: 77 degC with 28.4 kcal/kg.
  const DataSet conventional = Read("DB,H\n77,28.4\n");
  ASSERT_EQ(conventional.points.size(), 1u);
  EXPECT_EQ(conventional.points[0].db, 77.0);
  EXPECT_EQ(conventional.points[0].h, 28.4);
}

// A weather file loads as a table: its rows' months and hours from the end
// of each hour, its interval as declared, its station and period for the
// title, the row without a station pressure said once.
TEST_F(DataReadTest, AWeatherFileLoads) {
  const DataSet data = Read(rows::testing_support::TwoDayWeatherFile());
  EXPECT_EQ(data.rowsRead, 48u);
  EXPECT_EQ(data.rowsSkipped, 2u);
  EXPECT_EQ(data.firstProblem, "line 12: Relative Humidity and Dew Point Temperature: missing");
  ASSERT_EQ(data.points.size(), 46u);
  EXPECT_TRUE(data.hasTime);
  EXPECT_EQ(data.hoursPerRow, 1.0);
  EXPECT_EQ(data.title, "Testville, Region, XYZ, 1/1 to 1/2");
  EXPECT_EQ(data.pressureNotice,
            "log.csv: rows without a station pressure (1) are solved at 94.322 kPa, the pressure "
            "of the station's elevation, 600 m");
  // On the inch-pound chart in its units.
  DataReadOptions ip;
  ip.units = text::UnitSystem::kIP;
  EXPECT_EQ(Read(rows::testing_support::TwoDayWeatherFile(), ip).pressureNotice,
            "log.csv: rows without a station pressure (1) are solved at 13.680 psi (27.85 inHg), "
            "the pressure of the station's elevation, 1969 ft");
  EXPECT_EQ(data.points[0].month, 1);
  EXPECT_EQ(data.points[0].hour, 1);
  EXPECT_EQ(data.points[0].db, 10.5);
  EXPECT_EQ(data.points[0].rh, 60.0);
  EXPECT_EQ(data.points[2].rh > 60.0, true);  // from its dew point, RH missing
  EXPECT_EQ(data.points.back().hour, 0);      // hour 24 ends at midnight
}

TEST_F(DataReadTest, AHeaderWithoutTwoColumnsAndAStop) {
  try {
    Read("time,DB\n1,2\n");
    FAIL() << "read without a second column";
  } catch (const rows::ColumnsError& e) {
    EXPECT_EQ(std::string(e.what()),
              "log.csv: line 1: the header must name exactly two input columns of DB, RH, X, H, "
              "WB, V; found DB; name the two inputs with --columns NAME=COLUMN,NAME=COLUMN");
  }
  std::stop_source stop;
  stop.request_stop();
  DataReadOptions options;
  options.stop = stop.get_token();
  EXPECT_THROW(Read("DB,RH\n25,50\n", options), SolveCancelled);
  // An empty file is an empty data set.
  EXPECT_TRUE(Read("").points.empty());
}

// A day-first logger every half hour: the dates read as days of July, the
// interval from the steps; a row of empty cells is a row left out, counted,
// and a blank line is none.
TEST_F(DataReadTest, DayFirstHalfHoursAndARowOfEmptyCells) {
  const DataSet data = Read(
      "Date/Time,DB,RH\n"
      "12/07/2024 23:00,25,50\n"
      "12/07/2024 23:30,26,50\n"
      ",,\n"
      "\n"
      "13/07/2024 00:30,27,50\n"
      "13/07/2024 01:00,28,50\n");
  EXPECT_EQ(data.rowsRead, 5u);
  EXPECT_EQ(data.rowsSkipped, 1u);
  EXPECT_EQ(data.firstProblem, "line 4: DB: empty cell");
  ASSERT_EQ(data.points.size(), 4u);
  EXPECT_EQ(data.points[0].month, 7);
  EXPECT_EQ(data.points[2].hour, 0);
  EXPECT_TRUE(data.hasTime);
  EXPECT_DOUBLE_EQ(data.hoursPerRow, 0.5);
  EXPECT_TRUE(data.timeNotice.empty());
}

// A date the calendar lacks leaves its row out with the reason; dates that
// read both ways load without times and say so once.
TEST_F(DataReadTest, ImpossibleAndUndecidedDates) {
  DataSet data = Read("time,DB,RH\n2024-02-30 10:00,25,50\n2024-03-01 10:00,25,50\n");
  EXPECT_EQ(data.rowsSkipped, 1u);
  EXPECT_EQ(data.firstProblem, "line 2: time: 2024-02-30 10:00 is no date of the calendar");
  EXPECT_EQ(data.points.size(), 1u);
  data = Read("time,DB,RH\n01/07/2024,25,50\n02/07/2024,25,50\n");
  EXPECT_EQ(data.points.size(), 2u);
  EXPECT_FALSE(data.hasTime);
  EXPECT_EQ(data.timeNotice,
            "log.csv: column \"time\": dates such as \"01/07/2024\" may be day first or month "
            "first; give --date-order dmy or mdy");
  DataReadOptions options;
  options.dateOrder = rows::DateOrder::kMonthFirst;
  data = Read("time,DB,RH\n01/07/2024,25,50\n02/07/2024,25,50\n", options);
  EXPECT_TRUE(data.hasTime);
  EXPECT_EQ(data.points[0].month, 1);
  EXPECT_DOUBLE_EQ(data.hoursPerRow, 24.0 * 31);
}

TEST(DataFilter, MonthsAndHoursAcrossMidnight) {
  const auto at = [](int month, int hour) {
    DataPoint p;
    p.month = month;
    p.hour = hour;
    return p;
  };
  DataFilter all;
  EXPECT_TRUE(all.Passes(at(0, -1)));  // no time, no filter
  DataFilter summerNights;
  summerNights.months = (1u << 6) | (1u << 7);  // July, August
  summerNights.hourFrom = 22;
  summerNights.hourTo = 5;
  EXPECT_TRUE(summerNights.Passes(at(7, 23)));
  EXPECT_TRUE(summerNights.Passes(at(8, 0)));
  EXPECT_TRUE(summerNights.Passes(at(8, 5)));
  EXPECT_FALSE(summerNights.Passes(at(8, 6)));
  EXPECT_FALSE(summerNights.Passes(at(6, 23)));
  EXPECT_FALSE(summerNights.Passes(at(0, -1)));  // no time, a filter set

  // The model shows and counts only the rows that pass.
  ChartModel model;
  DataSet data;
  for (int m = 1; m <= 12; ++m) {
    DataPoint p = at(m, 23);
    p.db = 25;
    p.x = 0.01;
    data.points.push_back(p);
  }
  data.values = ValuesOfPoints(model.Constants(), data.points);
  model.SetData(data);
  EXPECT_EQ(model.VisibleRows().size(), 12u);
  model.SetFilter(summerNights);
  EXPECT_EQ(model.VisibleRows(), (std::vector<std::size_t>{6, 7}));
  EXPECT_EQ(model.Statistics().all.rows, 2u);
}

}  // namespace
}  // namespace vaporin::chart
