#include "rows/time_column.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "rows/byte_source.h"
#include "rows/input_columns.h"
#include "rows/record_solver.h"
#include "rows/table_reader.h"

namespace vaporin::rows {
namespace {

using std::chrono::seconds;

// "2024-07-01 13:00:00" of a time on the file's clock.
std::string Shown(std::chrono::sys_seconds at) {
  const auto day = std::chrono::floor<std::chrono::days>(at);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss time(at - day);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02ld:%02ld:%02ld", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), long(time.hours().count()),
                long(time.minutes().count()), long(time.seconds().count()));
  return buffer;
}

constexpr DateOrder kUnset = DateOrder::kUnset;
constexpr DateOrder kDmy = DateOrder::kDayFirst;
constexpr DateOrder kMdy = DateOrder::kMonthFirst;
constexpr DateOrder kYmd = DateOrder::kYearFirst;

// Every form a logger writes, in each order, and the dates the calendar does
// not have.
TEST(ReadTimeCell, FormsOrdersAndImpossibleDates) {
  struct Case {
    const char* cell;
    DateOrder order;
    const char* at;  // the time read, or nullptr
    TimeProblem problem;
    int month, hour;
  };
  const Case cases[] = {
      // Year first, in any order in force.
      {"2024-07-01 13:00", kUnset, "2024-07-01 13:00:00", TimeProblem::kNone, 7, 13},
      {"2024/07/01 13:05:59", kUnset, "2024-07-01 13:05:59", TimeProblem::kNone, 7, 13},
      {"2024-7-1T08:30", kDmy, "2024-07-01 08:30:00", TimeProblem::kNone, 7, 8},
      {"2024.12.31", kMdy, "2024-12-31 00:00:00", TimeProblem::kNone, 12, 0},
      {" 2024-01-02 00:00 ", kYmd, "2024-01-02 00:00:00", TimeProblem::kNone, 1, 0},
      {"2024-07-01T13:00:00.250Z", kUnset, "2024-07-01 13:00:00", TimeProblem::kNone, 7, 13},
      // An offset gives the time in UTC; month and hour stay as written.
      {"2024-07-01T09:00+09:00", kUnset, "2024-07-01 00:00:00", TimeProblem::kNone, 7, 9},
      {"2024-07-01 09:00 -0130", kUnset, "2024-07-01 10:30:00", TimeProblem::kNone, 7, 9},
      // 24:00 is the end of the day, the next day's first hour.
      {"2024-06-30 24:00", kUnset, "2024-07-01 00:00:00", TimeProblem::kNone, 7, 0},
      // Day first with dots, read without being told.
      {"01.07.2024 00:30", kUnset, "2024-07-01 00:30:00", TimeProblem::kNone, 7, 0},
      // Year last: one order alone makes a date, or the order given decides.
      {"13/07/2024 10:00", kUnset, "2024-07-13 10:00:00", TimeProblem::kNone, 7, 10},
      {"07/13/2024 10:00", kUnset, "2024-07-13 10:00:00", TimeProblem::kNone, 7, 10},
      {"01/07/2024", kUnset, nullptr, TimeProblem::kAmbiguous, 0, 0},
      {"01/07/2024", kDmy, "2024-07-01 00:00:00", TimeProblem::kNone, 7, 0},
      {"01/07/2024", kMdy, "2024-01-07 00:00:00", TimeProblem::kNone, 1, 0},
      {"1-7-2024 6:05:09", kDmy, "2024-07-01 06:05:09", TimeProblem::kNone, 7, 6},
      {"7/1/2024 1:30 PM", kMdy, "2024-07-01 13:30:00", TimeProblem::kNone, 7, 13},
      {"7/1/2024 12:15 am", kMdy, "2024-07-01 00:15:00", TimeProblem::kNone, 7, 0},
      {"13/07/2024", kMdy, nullptr, TimeProblem::kOtherOrder, 0, 0},
      {"07/13/2024", kDmy, nullptr, TimeProblem::kOtherOrder, 0, 0},
      {"01/07/2024", kYmd, nullptr, TimeProblem::kOtherOrder, 0, 0},
      // Dates the calendar does not have.
      {"2024-02-31", kUnset, nullptr, TimeProblem::kNoSuchDate, 0, 0},
      {"2023-02-29 12:00", kUnset, nullptr, TimeProblem::kNoSuchDate, 0, 0},
      {"2024-02-29 12:00", kUnset, "2024-02-29 12:00:00", TimeProblem::kNone, 2, 12},
      {"2024-04-31", kYmd, nullptr, TimeProblem::kNoSuchDate, 0, 0},
      {"2024-13-01 10:00", kUnset, nullptr, TimeProblem::kNoSuchDate, 0, 0},
      {"2024-00-10", kUnset, nullptr, TimeProblem::kNoSuchDate, 0, 0},
      {"31/02/2024", kDmy, nullptr, TimeProblem::kNoSuchDate, 0, 0},
      {"31.04.2024", kUnset, nullptr, TimeProblem::kNoSuchDate, 0, 0},
      {"02/30/2024", kMdy, nullptr, TimeProblem::kNoSuchDate, 0, 0},
      {"0000-01-01", kUnset, nullptr, TimeProblem::kNoSuchDate, 0, 0},
      // Not times at all.
      {"", kUnset, nullptr, TimeProblem::kEmpty, 0, 0},
      {"13:00", kUnset, nullptr, TimeProblem::kNotATime, 0, 0},
      {"2024-07-01 25:00", kUnset, nullptr, TimeProblem::kNotATime, 0, 0},
      {"2024-07-01 24:30", kUnset, nullptr, TimeProblem::kNotATime, 0, 0},
      {"2024-07-01 13:60", kUnset, nullptr, TimeProblem::kNotATime, 0, 0},
      {"2024-07-01 13:00 PM", kUnset, nullptr, TimeProblem::kNotATime, 0, 0},
      {"2024-07/01", kUnset, nullptr, TimeProblem::kNotATime, 0, 0},
      {"24-07-01", kUnset, nullptr, TimeProblem::kNotATime, 0, 0},
      {"2024-07-01 13:00 later", kUnset, nullptr, TimeProblem::kNotATime, 0, 0},
      {"Monday", kUnset, nullptr, TimeProblem::kNotATime, 0, 0},
  };
  for (const Case& c : cases) {
    const TimeReading r = ReadTimeCell(c.cell, c.order);
    EXPECT_EQ(r.problem, c.problem) << c.cell;
    ASSERT_EQ(r.time.has_value(), c.at != nullptr) << c.cell;
    if (!r.time) continue;
    EXPECT_EQ(Shown(r.time->at), c.at) << c.cell;
    EXPECT_EQ(r.time->month, c.month) << c.cell;
    EXPECT_EQ(r.time->hour, c.hour) << c.cell;
  }
}

TEST(ReadTimeCell, AProblemSaysTheColumnTheCellAndTheOrder) {
  const struct {
    const char* cell;
    DateOrder order;
    const char* text;
  } cases[] = {
      {"2024-02-31", kUnset, "Time: 2024-02-31 is no date of the calendar"},
      {" Monday ", kUnset, "Time: Monday is not a date and time"},
      {"13/07/2024", kMdy, "Time: 13/07/2024 is no date read month first (mdy)"},
      {"07/13/2024", kDmy, "Time: 07/13/2024 is no date read day first (dmy)"},
      {"01/07/2024", kYmd, "Time: 01/07/2024 is no date read year first (ymd)"},
      {"01/07/2024", kUnset,
       "Time: 01/07/2024 may be day first or month first; give --date-order dmy or mdy"},
      {"", kUnset, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TimeProblemText(ReadTimeCell(c.cell, c.order).problem, c.order, "Time", c.cell),
              c.text);
}

TEST(TimeColumn, HeadersAndOrderNames) {
  for (const char* h : {"time", " Timestamp ", "DateTime", "date", "Date/Time", "date time",
                        "Date_Time", "Date & Time", "Time [UTC]", "Date/Time (local)", "日時",
                        "時刻", "日付"})
    EXPECT_TRUE(NamesTimeColumn(h)) << h;
  for (const char* h : {"hour", "times", "DB", "update", "[time]", ""})
    EXPECT_FALSE(NamesTimeColumn(h)) << h;
  EXPECT_EQ(DateOrderNamed("dmy"), kDmy);
  EXPECT_EQ(DateOrderNamed(" MDY"), kMdy);
  EXPECT_EQ(DateOrderNamed("ymd"), kYmd);
  EXPECT_EQ(DateOrderNamed("dym"), std::nullopt);
}

// The median of the forward steps, whether the times come one by one or in
// chunks merged in order; a repeated or earlier time is no step.
TEST(LoggingInterval, MedianStepMergedInOrder) {
  const int minutes[] = {0, 30, 60, 60, 90, 45, 120, 240, 270};
  LoggingInterval whole;
  LoggingInterval parts[3];
  for (int k = 0; k < 9; ++k) {
    const std::chrono::sys_seconds at{seconds(minutes[k] * 60)};
    whole.Add(at);
    parts[k / 3].Add(at);
  }
  LoggingInterval merged;
  for (const LoggingInterval& part : parts) merged.Merge(part);
  // Steps 30, 30, 30, 75, 120, 30: the median is 30 min.
  EXPECT_EQ(whole.Median(), seconds(1800));
  EXPECT_EQ(merged.Median(), whole.Median());
  EXPECT_EQ(merged.Times(), 9u);
  LoggingInterval one;
  one.Add(std::chrono::sys_seconds{});
  EXPECT_EQ(one.Median(), std::nullopt);
  EXPECT_EQ(IntervalText(seconds(1800)), "30 min");
  EXPECT_EQ(IntervalText(seconds(3600)), "1 h");
  EXPECT_EQ(IntervalText(seconds(5400)), "1.5 h");
  EXPECT_EQ(IntervalText(seconds(10)), "10 s");
}

// The order of a file's dates: from the first cell that decides it, however
// far down; from the user where none does; said once where it stays open.
TEST(TableReader, TheCellsOrTheUserDecideTheDateOrder) {
  struct Case {
    const char* name;
    std::string csv;
    DateOrder given;
    bool timesNeeded;
    int timeColumn;    // after the reader decided; -1: not read as times
    DateOrder order;   // in force
    const char* notice;  // the start of the notice or error, or ""
    const char* firstTime;  // the first row's time as read, or nullptr
  };
  std::string dayFirst = "Date/Time,DB,RH\n";
  for (int d = 1; d <= 13; ++d)
    dayFirst += std::to_string(d) + "/07/2024 10:00,25,50\n";
  const Case cases[] = {
      {"day first, decided by the 13th row", dayFirst, kUnset, true, 0, kDmy, "",
       "2024-07-01 10:00:00"},
      {"month first", "time,DB,RH\n07/01/2024 10:00,25,50\n07/13/2024 10:00,25,50\n", kUnset,
       true, 0, kMdy, "", "2024-07-01 10:00:00"},
      {"dots", "DB,RH,time\n25,50,01.07.2024 00:30\n", kUnset, true, 2, kDmy, "",
       "2024-07-01 00:30:00"},
      {"ISO", "timestamp;DB;RH\n2024-07-01 10:00;25;50\n", kUnset, true, 0, kUnset, "",
       "2024-07-01 10:00:00"},
      {"named by the user", "time,DB,RH\n01/07/2024,25,50\n", kMdy, true, 0, kMdy, "",
       "2024-01-07 00:00:00"},
      {"undecided, for a run that counts hours",
       "time,DB,RH\n01/07/2024,25,50\n02/07/2024,25,50\n", kUnset, true, 0, kUnset,
       "log.csv: column \"time\": dates such as \"01/07/2024\" may be day first or month "
       "first; give --date-order dmy or mdy",
       nullptr},
      {"undecided, read without times", "time,DB,RH\n01/07/2024,25,50\n", kUnset, false, -1,
       kUnset, "log.csv: column \"time\": dates such as \"01/07/2024\"", nullptr},
      {"no dates", "date,DB,RH\n,25,50\nMonday,25,50\n2024-07-01,25,50\n", kUnset, true, -1,
       kUnset,
       "log.csv: column \"date\" is not read as times: \"Monday\" is not a date and time",
       nullptr},
  };
  for (const Case& c : cases) {
    StringSource source(c.csv, 5);
    TableOptions options;
    options.file = "log.csv";
    options.dateOrder = c.given;
    options.timesNeeded = c.timesNeeded;
    try {
      TableReader table(source, options);
      EXPECT_EQ(table.Columns().timeColumn, c.timeColumn) << c.name;
      EXPECT_EQ(table.Columns().dateOrder, c.order) << c.name;
      EXPECT_EQ(table.TimeNotice().rfind(c.notice, 0), 0u) << c.name << ": " << table.TimeNotice();
      EXPECT_EQ(table.TimeNotice().empty(), *c.notice == '\0') << c.name;
      // Every row comes out, those read ahead first, in order.
      CsvRecord record;
      std::size_t rows = 0;
      std::optional<LoggedTime> first;
      while (table.Next(record)) {
        const RowEntry entry = ReadEntry(record, table.Columns(), ".");
        if (rows++ == 0) first = entry.time;
        EXPECT_TRUE(entry.pair) << c.name << ": " << entry.problem;
      }
      EXPECT_EQ(rows, static_cast<std::size_t>(std::count(c.csv.begin(), c.csv.end(), '\n') - 1))
          << c.name;
      ASSERT_EQ(first.has_value(), c.firstTime != nullptr) << c.name;
      if (first) {
        EXPECT_EQ(Shown(first->at), c.firstTime) << c.name;
      }
    } catch (const ColumnsError& e) {
      EXPECT_TRUE(c.timesNeeded && *c.notice) << c.name << ": " << e.what();
      EXPECT_EQ(std::string(e.what()), c.notice) << c.name;
    }
  }
}

// A column of dates and one of times of day beside it make one time a row,
// whichever comes first; the interval is that of the joined times.
TEST(TableReader, DatesAndTimesOfDayInTwoColumns) {
  for (const std::string& csv :
       {std::string("Date,Time,DB,RH\n12/07/2024,23:00,25,50\n12/07/2024,23:30,25,50\n"
                    "13/07/2024,00:00,25,50\n13/07/2024,,25,50\n"),
        std::string("time;DB;RH;date\n23:00;25;50;2024-07-12\n23:30;25;50;2024-07-12\n"
                    "00:00:00;25;50;2024-07-13\n;25;50;2024-07-13\n")}) {
    StringSource source(csv, 3);
    TableOptions options;
    options.file = "log.csv";
    TableReader table(source, options);
    EXPECT_GE(table.Columns().timeOfDayColumn, 0) << csv;
    CsvRecord record;
    LoggingInterval interval;
    std::vector<std::string> times;
    while (table.Next(record)) {
      const RowEntry entry = ReadEntry(record, table.Columns(), ".");
      EXPECT_TRUE(entry.pair) << entry.problem;
      if (entry.time) {
        interval.Add(entry.time->at);
        times.push_back(Shown(entry.time->at));
      }
    }
    EXPECT_EQ(times, (std::vector<std::string>{"2024-07-12 23:00:00", "2024-07-12 23:30:00",
                                               "2024-07-13 00:00:00", "2024-07-13 00:00:00"}))
        << csv;
    EXPECT_EQ(interval.Median(), seconds(1800)) << csv;
  }
}

// An impossible date fails its row, and the row's time is read before its
// other cells fail, so that it still counts towards the interval.
TEST(TableReader, ARowsTimeIsCheckedAndKeptWhenItsCellsFail) {
  StringSource source("time,DB,RH\n2024-02-31 10:00,25,50\n2024-03-01 10:00,,50\n", 64);
  TableOptions options;
  options.file = "log.csv";
  TableReader table(source, options);
  CsvRecord record;
  ASSERT_TRUE(table.Next(record));
  RowEntry entry = ReadEntry(record, table.Columns(), ".");
  EXPECT_FALSE(entry.pair);
  EXPECT_EQ(entry.problem, "time: 2024-02-31 10:00 is no date of the calendar");
  ASSERT_TRUE(table.Next(record));
  entry = ReadEntry(record, table.Columns(), ".");
  EXPECT_EQ(entry.problem, "DB: empty cell");
  ASSERT_TRUE(entry.time);
  EXPECT_EQ(Shown(entry.time->at), "2024-03-01 10:00:00");
}

}  // namespace
}  // namespace vaporin::rows
