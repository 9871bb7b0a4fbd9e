// EnergyPlus weather files (EPW): eight header records, LOCATION first and
// DATA PERIODS last, then one record per interval: year, month, day, hour
// (1 to 24, the hour ending), minute, the source flags, then the dry bulb
// [degC], the dew point [degC], the relative humidity [%] and the station
// pressure [Pa] in fields 7 to 10, and 25 more fields. A value at or past its
// field's missing mark (99.9 degC, 999 %, 999999 Pa) is missing.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rows/csv_reader.h"
#include "rows/quantities.h"
#include "text/unit_systems.h"

namespace vaporin::rows {

// A header that is not an EPW header, or a data record too short to hold
// the fields read; what() names the line.
class EpwError : public StreamError {
 public:
  using StreamError::StreamError;
};

inline constexpr int kEpwHeaderRecords = 8;

struct EpwHeader {
  std::string city, region, country, source, wmo;
  double latitude = 0;   // degrees north
  double longitude = 0;  // degrees east
  double timeZone = 0;   // hours from UTC
  double elevation = 0;  // m above sea level
  int recordsPerHour = 1;
  std::string periodStart, periodEnd;  // as written in DATA PERIODS ("1/1", "12/31")
  // "Tokyo, JPN" and the like, for a chart's title.
  std::string StationName() const;
};

// Whether the first line of a file makes it a weather file: its first field
// is LOCATION.
bool IsEpwFirstRecord(const CsvRecord& record);

// The eight header records from `reader` (at the start of the file). Throws
// EpwError naming the record that is not what it should be.
EpwHeader ReadEpwHeader(CsvReader& reader);
// The same, with the LOCATION record already read as `location`: the seven
// records after it come from `reader`.
EpwHeader ReadEpwHeader(const CsvRecord& location, CsvReader& reader);

struct EpwRow {
  std::chrono::year_month_day date{};  // the day of the hour's end, as written
  int hour = 0;                        // 1 to 24
  int minute = 0;
  bool dateValid = false;              // a real calendar date and an hour 1 to 24
  std::string dateAsWritten;           // "2001-02-30 hour 13": the fields, for a message
  std::optional<double> dryBulb;       // degC
  std::optional<double> dewPoint;      // degC
  std::optional<double> relativeHumidity;  // %
  std::optional<double> pressure;      // Pa
  std::string problem;                 // a field that is neither a number nor empty
};

// The fields of one data record. A number field that is empty or at its
// missing mark is missing; one that is not a number sets `problem` (naming
// the field). The record's fields start at `first` (a table reader puts the
// time before them). Throws EpwError for a record of fewer than 10 fields.
EpwRow ReadEpwRow(const CsvRecord& record, std::size_t first = 0);

// The end of the interval a record stands for [minutes since 1970-01-01, in
// the file's own time zone]: its day plus its hour for hourly records (hour
// 24 ends at the next midnight), or plus hour - 1 and the minute where the
// minute lies within the hour (records of less than an hour). Nothing for a
// record whose date or hour is not valid.
std::optional<std::chrono::sys_time<std::chrono::minutes>> EpwIntervalEnd(const EpwRow& row);

// The pair a weather record enters: the dry bulb with the relative humidity,
// or with the dew point where the humidity is missing; its station pressure
// [mmHg] where it has one. Without a pair, `problem` says why: the record's
// own problem, an impossible date, or the fields that are missing.
struct EpwEntry {
  std::optional<EnteredPair> pair;
  std::optional<double> pressure;  // mmHg
  std::string problem;
};
EpwEntry EntryOf(const EpwRow& row);

// Fields 7 to 10 of a record, from 0: the dry bulb, dew point, relative
// humidity and station pressure.
inline constexpr std::size_t kEpwDryBulbField = 6;
inline constexpr std::size_t kEpwPressureField = 9;

// Said once where `rows` records of `file` had no station pressure and
// were solved at `mmHg`, that of the station's elevation, or the pressure
// the user gave where `given`: the pressure and the elevation in `system`'s
// units (kPa and m; psi, inHg and ft), `separator` for decimals.
std::string ElevationPressureNotice(const std::string& file, std::uint64_t rows,
                                    const EpwHeader& header, double mmHg,
                                    std::string_view separator, bool given = false,
                                    text::UnitSystem system = text::UnitSystem::kConventional);

// "Tokyo, JPN, 1/1 to 12/31": the station and the period, for a title.
std::string StationAndPeriod(const EpwHeader& header);

// The names of the first 35 fields, for a `--keep` of other fields.
const std::vector<std::string_view>& EpwFieldNames();

}  // namespace vaporin::rows
