// The clock of a table: which column holds the times a logger wrote, the
// times in its cells, and the logging interval they give. Dates are read as
// loggers and spreadsheets write them: year first (2024-07-01, 2024/07/01,
// 2024.07.01), day first with dots (01.07.2024), and with slashes or dashes
// and the year last, day first or month first (01/07/2024, 07/01/2024),
// which the file's own cells decide or the user names. A time of day may
// follow after a space or a T: 13:00, 13:00:30, 1:00 PM, with Z or an
// offset such as +09:00.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vaporin::rows {

// How dates with the year last are read. kUnset: as the file's cells decide.
enum class DateOrder { kUnset, kDayFirst, kMonthFirst, kYearFirst };

// "dmy", "mdy" or "ymd" (letter case ignored); nothing for any other text.
std::optional<DateOrder> DateOrderNamed(std::string_view text);
// Why `text` names no order, for the --date-order option's usage error.
std::string DateOrderRefusal(std::string_view text);

// Whether a header names the time column: time, timestamp, datetime, date,
// date/time, date time, date_time, date & time, time stamp, 日時, 時刻, 日付,
// 年月日時刻 (spaces around and letter case ignored; a unit in brackets such as
// "Time [UTC]" allowed).
bool NamesTimeColumn(std::string_view header);

// Whether a cell holds a time of day alone, "13:00", "13:00:30", "1:00 PM":
// a column of them completes a column of dates beside it.
bool IsTimeOfDay(std::string_view cell);

// A time read from a cell. `at` is on the clock the file was written in
// (UTC when the cell gives an offset); `month` 1-12 and `hour` 0-23 are of
// the time as written.
struct LoggedTime {
  std::chrono::sys_seconds at{};
  int month = 0;
  int hour = 0;
};

enum class TimeProblem {
  kNone,
  kEmpty,         // nothing in the cell
  kNotATime,      // not a date in any form above
  kNoSuchDate,    // a date the calendar does not have: 2024-02-31, 13/13/2024
  kOtherOrder,    // a real date only in another order than the one in force
  kAmbiguous,     // a real date day first and month first, and no order known
};

struct TimeReading {
  std::optional<LoggedTime> time;
  TimeProblem problem = TimeProblem::kNone;
};

// The time in `cell`, with dates whose year is last read in `order`
// (kUnset reads dotted ones day first and refuses the others unless only
// one order gives a real date). With kYearFirst a date must start with its
// year.
TimeReading ReadTimeCell(std::string_view cell, DateOrder order);

// What the cells of a time column say of their order, cell by cell: the
// first cell that gives a real date in one order only (or that is written
// with dots, day first) decides it; a cell readable both ways decides
// nothing.
class DateOrderVote {
 public:
  void Add(std::string_view cell);
  // Whether a cell read as a time in some order; whether one needed an order.
  bool SawTime() const { return sawTime_; }
  bool SawAmbiguous() const { return sawAmbiguous_; }
  bool FirstCellWasTime() const { return firstCellWasTime_; }
  // The first cell starts with its year: the column needs no order.
  bool FirstCellYearFirst() const { return firstCellYearFirst_; }
  bool SawCell() const { return sawCell_; }
  DateOrder Decided() const { return decided_; }
  // The first cell readable both ways, for the message that asks for an order.
  const std::string& AmbiguousCell() const { return ambiguousCell_; }

 private:
  bool sawCell_ = false;
  bool firstCellWasTime_ = false;
  bool firstCellYearFirst_ = false;
  bool sawTime_ = false;
  bool sawAmbiguous_ = false;
  DateOrder decided_ = DateOrder::kUnset;
  std::string ambiguousCell_;
};

// The logging interval of rows in file order: the median of the steps
// between times that follow one another forwards (a repeated or earlier time
// is no step). Kept as a count of each step, so a file of any length takes a
// few entries; the median is that of the whole list of steps.
class LoggingInterval {
 public:
  void Add(std::chrono::sys_seconds at);
  // Adds the steps of `later`, whose rows follow these in the file.
  void Merge(const LoggingInterval& later);
  std::optional<std::chrono::seconds> Median() const;
  std::uint64_t Times() const { return times_; }

 private:
  std::optional<std::chrono::sys_seconds> first_, last_;
  std::map<std::int64_t, std::uint64_t> steps_;  // step [s] -> how many
  std::uint64_t times_ = 0;
};

// An interval as people say it: "30 min", "1 h", "1.5 h", "10 s".
std::string IntervalText(std::chrono::seconds interval);

// A row's time cell problem in the run's language, for its status, with the
// order that was in force: "Time: 2024-02-31 is no date of the calendar".
// Empty for kNone and kEmpty.
std::string TimeProblemText(TimeProblem problem, DateOrder order, std::string_view column,
                            std::string_view cell);

}  // namespace vaporin::rows
