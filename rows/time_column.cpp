/*
 * Turns the text of a table's time cells into clock times and works out from many cells the date
 * order and the logging interval. A cell is first scanned into a form that leaves its two non-year
 * fields as written, and only then does the calendar say which of them can be the day.
 * ReadTimeCell and DateOrderVote share that form and the same rule for choosing an order, so a
 * cell that decides the vote also reads under the order it decided. The interval is gathered
 * separately from times already read, which must arrive in file order.
 */
#include "rows/time_column.h"

#include <cctype>
#include <cstdio>

#include "text/ascii_text.h"
#include "text/message_catalog.h"

namespace vaporin::rows {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

using text::TrimSpaces;

// A cell in the form of a date and time, before any order is applied.
struct DateForm {
  bool yearFirst = false;
  bool dotted = false;         // the date's fields are parted by dots
  int year = 0;
  // For 01/07/2024 these stay 1 and 7, and for 2024-07-01 they are 7 and 1. Which is the day
  // depends on yearFirst or on the order chosen later.
  int first = 0, second = 0;   // the two fields besides the year, as written
  seconds timeOfDay{0};        // up to 24:00, the end of the day
  seconds offset{0};           // east of UTC
};

// A cursor that only moves forward. A failed Number may already have taken digits, and there is no
// way back, so callers give up on the cell rather than try another reading.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool AtEnd() const { return i_ == text_.size(); }
  // The '\0' at the end is neither digit nor space, so the loops below stop there without a check
  // of their own.
  char Peek() const { return AtEnd() ? '\0' : text_[i_]; }
  bool Take(char c) {
    if (AtEnd() || text_[i_] != c) return false;
    ++i_;
    return true;
  }
  bool TakeAny(const char* set, char& got) {
    for (const char* c = set; *c; ++c)
      if (Take(*c)) {
        got = *c;
        return true;
      }
    return false;
  }
  void SkipSpaces() {
    while (Peek() == ' ' || Peek() == '\t') ++i_;
  }
  // One to `most` digits, and no digit after them; their count in `digits`.
  bool Number(int& out, int most, int* digits = nullptr) {
    int n = 0;
    out = 0;
    while (n < most && std::isdigit(static_cast<unsigned char>(Peek()))) {
      out = out * 10 + (Peek() - '0');
      ++i_;
      ++n;
    }
    if (digits) *digits = n;
    // With `most` 2, "123" takes 12 and fails on the 3, so a longer number is never cut into a
    // shorter one. Callers ask for 9 digits at most, which an int holds.
    return n > 0 && !std::isdigit(static_cast<unsigned char>(Peek()));
  }
  // `word` in any letter case.
  bool TakeWord(std::string_view word) {
    if (!text::SameLetters(text_.substr(i_, word.size()), word)) return false;
    i_ += word.size();
    return true;
  }

 private:
  std::string_view text_;
  std::size_t i_ = 0;
};

// The time of day after the date: h:mm or h:mm:ss with an optional fraction
// of a second, then AM or PM, then Z or an offset (+09:00, -0500).
bool ReadTimeOfDay(Scanner& in, DateForm& form) {
  int h = 0, m = 0, s = 0, digits = 0;
  // The hour may have one digit, but minutes need two: 9:05 reads and 9:5 does not.
  if (!in.Number(h, 2) || !in.Take(':') || !in.Number(m, 2, &digits) || digits != 2) return false;
  if (in.Take(':')) {
    if (!in.Number(s, 2, &digits) || digits != 2) return false;
    if (in.Take('.') || in.Take(',')) {
      int fraction = 0;  // below the second: no logging interval needs it
      // The fraction is scanned only to get past it, so 13:00:30.75 gives 13:00:30.
      if (!in.Number(fraction, 9)) return false;
    }
  }
  if (m > 59 || s > 59) return false;
  in.SkipSpaces();
  const bool am = in.TakeWord("am") || in.TakeWord("a.m.");
  const bool pm = !am && (in.TakeWord("pm") || in.TakeWord("p.m."));
  if (am || pm) {
    if (h < 1 || h > 12) return false;
    // 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes 13.
    h = h % 12 + (pm ? 12 : 0);
  } else if (h > 24 || (h == 24 && (m != 0 || s != 0))) {
    return false;
  }
  form.timeOfDay = hours(h) + minutes(m) + seconds(s);
  in.SkipSpaces();
  char sign = 0;
  if (in.Take('Z') || in.Take('z')) return true;
  if (in.TakeAny("+-", sign)) {
    int oh = 0, om = 0;
    // Up to four digits are taken at once, so +0900 arrives as 900 with a count of 4 and is split
    // into 9 and 0 below. +09:00 stops at the colon with a count of 2, and +9:00 is refused.
    if (!in.Number(oh, 4, &digits) || (digits != 2 && digits != 4)) return false;
    if (digits == 4) {  // +0900
      om = oh % 100;
      oh /= 100;
    } else if (in.Take(':') && !in.Number(om, 2)) {
      return false;
    }
    if (oh > 14 || om > 59) return false;
    form.offset = (sign == '-' ? -1 : 1) * (hours(oh) + minutes(om));
  }
  // Text may be left over after a successful reading, so both callers check AtEnd themselves.
  return true;
}

// The form of a date and time in `text`; nothing when it has none.
std::optional<DateForm> FormOf(std::string_view text) {
  Scanner in(TrimSpaces(text));
  DateForm form;
  int a = 0, b = 0, c = 0, aDigits = 0, bDigits = 0, cDigits = 0;
  char separator = 0, again = 0;
  if (!in.Number(a, 4, &aDigits) || !in.TakeAny("-/.", separator)) return std::nullopt;
  // Both separators must be the same: 2024-07/01 is no date.
  if (!in.Number(b, 2, &bDigits) || !in.TakeAny("-/.", again) || again != separator)
    return std::nullopt;
  if (!in.Number(c, 4, &cDigits)) return std::nullopt;
  form.dotted = separator == '.';
  // The year is known by its four digits, first or last. 01/07/24 has none and is refused rather
  // than guessed at.
  if (aDigits == 4 && cDigits <= 2) {
    form.yearFirst = true;
    form.year = a;
    form.first = b;
    form.second = c;
  } else if (aDigits <= 2 && cDigits == 4) {
    form.year = c;
    form.first = a;
    form.second = b;
  } else {
    return std::nullopt;
  }
  // A date alone keeps the time of day at zero, the start of that day.
  if (in.AtEnd()) return form;
  const char next = in.Peek();
  if (next != ' ' && next != '\t' && next != 'T' && next != 't') return std::nullopt;
  if (next == 'T' || next == 't') in.Take(next);
  in.SkipSpaces();
  if (in.AtEnd()) return form;
  if (!ReadTimeOfDay(in, form)) return std::nullopt;
  if (!in.AtEnd()) return std::nullopt;
  return form;
}

// The date of `form` read with its day `day` and month `month` of the two
// fields besides the year, when the calendar has it.
std::optional<std::chrono::sys_days> DateOf(int year, int month, int day) {
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // The ranges above let 31 February through. ok() refuses it, and 29 February outside leap years.
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days(date);
}

// Whether the two fields of a year-last date make a real date day first and
// month first.
struct Orders {
  bool dayFirst = false;
  bool monthFirst = false;
};
// 13/07/2024 is real day first only, 07/13/2024 month first only, 01/07/2024 both ways and
// 13/13/2024 neither way.
Orders OrdersOf(const DateForm& form) {
  return {DateOf(form.year, form.second, form.first).has_value(),
          DateOf(form.year, form.first, form.second).has_value()};
}

LoggedTime TimeAt(std::chrono::sys_days date, const DateForm& form) {
  const std::chrono::sys_seconds local = date + form.timeOfDay;
  // The day is taken again from the sum because 24:00 belongs to the next one: 2024-07-31 24:00
  // gives month 8 and hour 0.
  const std::chrono::sys_days day = std::chrono::floor<days>(local);
  LoggedTime t;
  // Only `at` moves to UTC; month and hour stay as written. 2024-07-01 01:00+09:00 gives
  // 2024-06-30 16:00 here, with month 7 and hour 1.
  t.at = local - form.offset;
  t.month = static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(day).month()));
  t.hour = static_cast<int>(std::chrono::floor<hours>(local - day).count());
  return t;
}

}  // namespace

bool IsTimeOfDay(std::string_view cell) {
  Scanner in(TrimSpaces(cell));
  DateForm form;
  // The form is scratch space. The last AtEnd refuses cells with anything after the time.
  return !in.AtEnd() && ReadTimeOfDay(in, form) && in.AtEnd();
}

std::optional<DateOrder> DateOrderNamed(std::string_view text) {
  const std::string_view name = TrimSpaces(text);
  if (text::SameLetters(name, "dmy")) return DateOrder::kDayFirst;
  if (text::SameLetters(name, "mdy")) return DateOrder::kMonthFirst;
  if (text::SameLetters(name, "ymd")) return DateOrder::kYearFirst;
  return std::nullopt;
}

std::string DateOrderRefusal(std::string_view text) {
  return text::Fill(text::Tr("--date-order: \"{1}\" is none of dmy, mdy, ymd"), {text});
}

bool NamesTimeColumn(std::string_view header) {
  std::string_view name = TrimSpaces(header);
  // "Time [UTC]", "Date/Time (local)": the name before the brackets.
  if (!name.empty() && (name.back() == ']' || name.back() == ')')) {
    const std::size_t open = name.rfind(name.back() == ']' ? '[' : '(');
    // A header that is nothing but brackets, such as "(time)", keeps them and so matches no known
    // name.
    if (open != std::string_view::npos && open > 0) name = TrimSpaces(name.substr(0, open));
  }
  for (const char* known : {"time", "timestamp", "time stamp", "datetime", "date", "date/time",
                            "date time", "date_time", "date-time", "date & time", "date and time",
                            "日時", "時刻", "日付", "年月日時刻"})
    if (text::SameLetters(name, known)) return true;
  return false;
}

TimeReading ReadTimeCell(std::string_view cell, DateOrder order) {
  TimeReading reading;
  if (TrimSpaces(cell).empty()) {
    reading.problem = TimeProblem::kEmpty;
    return reading;
  }
  const std::optional<DateForm> form = FormOf(cell);
  if (!form) {
    reading.problem = TimeProblem::kNotATime;
    return reading;
  }
  std::optional<std::chrono::sys_days> date;
  if (form->yearFirst) {
    // A date that starts with its year is read the same way whatever `order` says.
    date = DateOf(form->year, form->first, form->second);
  } else if (order == DateOrder::kYearFirst) {
    reading.problem = TimeProblem::kOtherOrder;
    return reading;
  } else {
    const Orders orders = OrdersOf(*form);
    DateOrder use = order;
    if (use == DateOrder::kUnset) {
      // Dots are written day first; otherwise only a date one order alone
      // makes real is read without being told.
      if (orders.dayFirst && (form->dotted || !orders.monthFirst)) use = DateOrder::kDayFirst;
      else if (orders.monthFirst && !orders.dayFirst) use = DateOrder::kMonthFirst;
      else if (orders.dayFirst) {
        reading.problem = TimeProblem::kAmbiguous;
        return reading;
      }
    }
    // When neither order gives a real date, `use` is still kUnset here. The month-first attempt
    // then fails too, and the cell ends as kNoSuchDate.
    const bool dayFirst = use == DateOrder::kDayFirst;
    date = dayFirst ? DateOf(form->year, form->second, form->first)
                    : DateOf(form->year, form->first, form->second);
    // Tells a wrong order from a wrong date: read day first, 07/13/2024 is kOtherOrder, because
    // month first makes it real, while 13/13/2024 is kNoSuchDate.
    if (!date && use != DateOrder::kUnset && (dayFirst ? orders.monthFirst : orders.dayFirst)) {
      reading.problem = TimeProblem::kOtherOrder;
      return reading;
    }
  }
  if (!date) {
    reading.problem = TimeProblem::kNoSuchDate;
    return reading;
  }
  reading.time = TimeAt(*date, *form);
  return reading;
}

void DateOrderVote::Add(std::string_view cell) {
  if (TrimSpaces(cell).empty()) return;
  const std::optional<DateForm> form = FormOf(cell);
  // Empty cells returned above, so the first cell is the first one with text in it.
  if (!sawCell_) {
    firstCellWasTime_ = form.has_value();
    firstCellYearFirst_ = form && form->yearFirst;
  }
  sawCell_ = true;
  if (!form) return;
  // Such a cell counts as a time but casts no vote, since its order is already plain.
  if (form->yearFirst) {
    sawTime_ = sawTime_ || DateOf(form->year, form->first, form->second).has_value();
    return;
  }
  const Orders orders = OrdersOf(*form);
  sawTime_ = sawTime_ || orders.dayFirst || orders.monthFirst;
  // The first decision stands, and later cells that contradict it change nothing. sawTime_ is
  // updated before this, so it still covers each cell.
  if (decided_ != DateOrder::kUnset) return;
  if (orders.dayFirst && (form->dotted || !orders.monthFirst)) {
    decided_ = DateOrder::kDayFirst;
  } else if (orders.monthFirst && !orders.dayFirst) {
    decided_ = DateOrder::kMonthFirst;
  } else if (orders.dayFirst) {
    sawAmbiguous_ = true;
    if (ambiguousCell_.empty()) ambiguousCell_ = std::string(TrimSpaces(cell));
  }
}

void LoggingInterval::Add(std::chrono::sys_seconds at) {
  if (!first_) first_ = at;
  if (last_ && at > *last_) ++steps_[(at - *last_).count()];
  // The last time moves back as well, so after a clock is set back the steps are counted from the
  // new time on.
  last_ = at;
  ++times_;
}

void LoggingInterval::Merge(const LoggingInterval& later) {
  if (!later.first_) return;
  // The step across the join belongs to neither part, so it is added here, before last_ is
  // overwritten. Parts ending at 10:00 and starting at 10:30 add one step of 1800 s.
  if (last_ && *later.first_ > *last_) ++steps_[(*later.first_ - *last_).count()];
  for (const auto& [step, count] : later.steps_) steps_[step] += count;
  if (!first_) first_ = later.first_;
  last_ = later.last_;
  times_ += later.times_;
}

std::optional<seconds> LoggingInterval::Median() const {
  std::uint64_t total = 0;
  for (const auto& entry : steps_) total += entry.second;
  // Without a forward step there is no median, and total - 1 below would wrap around.
  if (total == 0) return std::nullopt;
  // The lower middle of an even count, as a sorted list of the steps has it.
  const std::uint64_t middle = (total - 1) / 2;
  std::uint64_t passed = 0;
  // The map runs from the shortest step up. With two steps of 600 s and two of 1800 s, middle is 1
  // and the count reaches 2 at 600, which is the answer.
  for (const auto& [step, count] : steps_) {
    passed += count;
    if (passed > middle) return seconds(step);
  }
  return std::nullopt;
}

std::string IntervalText(seconds interval) {
  const long long s = interval.count();
  char buffer[48];
  if (s % 3600 == 0) {
    std::snprintf(buffer, sizeof buffer, "%lld h", s / 3600);
  } else if (s >= 3600 && s % 360 == 0) {
    // 360 s is a tenth of an hour, so one decimal is exact: 5400 s gives "1.5 h". 4500 s is no
    // multiple of it and becomes "75 min".
    std::snprintf(buffer, sizeof buffer, "%.1f h", static_cast<double>(s) / 3600.0);
  } else if (s % 60 == 0) {
    std::snprintf(buffer, sizeof buffer, "%lld min", s / 60);
  } else {
    std::snprintf(buffer, sizeof buffer, "%lld s", s);
  }
  return buffer;
}

std::string TimeProblemText(TimeProblem problem, DateOrder order, std::string_view column,
                            std::string_view cell) {
  if (problem == TimeProblem::kNone || problem == TimeProblem::kEmpty) return {};
  const std::string_view shown = TrimSpaces(cell);
  switch (problem) {
    case TimeProblem::kNone:
    case TimeProblem::kEmpty:
      break;
    case TimeProblem::kNotATime:
      return text::Fill(text::Tr("{1}: {2} is not a date and time"), {column, shown});
    case TimeProblem::kNoSuchDate:
      return text::Fill(text::Tr("{1}: {2} is no date of the calendar"), {column, shown});
    case TimeProblem::kAmbiguous:
      return text::Fill(text::Tr("{1}: {2} may be day first or month first; give "
                                 "--date-order dmy or mdy"),
                        {column, shown});
    case TimeProblem::kOtherOrder:
      break;
  }
  // Only kOtherOrder gets here. ReadTimeCell reports it only under a named order, so the last
  // branch stands for kYearFirst.
  const std::string_view pattern =
      order == DateOrder::kDayFirst    ? text::Tr("{1}: {2} is no date read day first (dmy)")
      : order == DateOrder::kMonthFirst ? text::Tr("{1}: {2} is no date read month first (mdy)")
                                        : text::Tr("{1}: {2} is no date read year first (ymd)");
  return text::Fill(pattern, {column, shown});
}

}  // namespace vaporin::rows
