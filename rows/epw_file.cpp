#include "rows/epw_file.h"

#include <cmath>
#include <cstdio>

#include "engine/total_pressure.h"
#include "rows/extra_quantities.h"
#include "rows/pressure_entry.h"
#include "text/ascii_text.h"
#include "text/message_catalog.h"
#include "text/number_format.h"
#include "text/number_reading.h"

namespace vaporin::rows {
namespace {

// The header records in their order.
constexpr std::string_view kHeaderNames[kEpwHeaderRecords] = {
    "LOCATION", "DESIGN CONDITIONS", "TYPICAL/EXTREME PERIODS", "GROUND TEMPERATURES",
    "HOLIDAYS/DAYLIGHT SAVINGS", "COMMENTS 1", "COMMENTS 2", "DATA PERIODS"};

// Missing marks of the data fields: a value at or past one is missing.
constexpr double kMissingTemperature = 99.9;  // degC, dry bulb and dew point
constexpr double kMissingHumidity = 999.0;    // %
constexpr double kMissingPressure = 999999.0;  // Pa

bool IsRecordNamed(std::string_view field, std::string_view name) {
  return text::SameLetters(text::TrimSpaces(field), name);
}

std::string Field(const CsvRecord& r, std::size_t i, std::size_t first = 0) {
  i += first;
  return i < r.fields.size() ? std::string(text::TrimSpaces(r.fields[i])) : std::string();
}

double NumberField(const CsvRecord& r, std::size_t i) {
  const std::optional<double> v = text::ReadNumber(Field(r, i), ".");
  return v ? *v : std::nan("");
}

std::optional<int> WholeField(const CsvRecord& r, std::size_t i, std::size_t first = 0) {
  const std::optional<double> v = text::ReadNumber(Field(r, i, first), ".");
  if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e6) return std::nullopt;
  return static_cast<int>(*v);
}

}  // namespace

std::string EpwHeader::StationName() const {
  std::string name = city;
  for (const std::string* part : {&region, &country}) {
    if (part->empty() || *part == "-") continue;
    if (!name.empty()) name += ", ";
    name += *part;
  }
  return name;
}

bool IsEpwFirstRecord(const CsvRecord& record) {
  return !record.fields.empty() && IsRecordNamed(record.fields[0], kHeaderNames[0]);
}

EpwHeader ReadEpwHeader(CsvReader& reader) {
  CsvRecord location;
  if (!reader.Next(location)) location = {};
  return ReadEpwHeader(location, reader);
}

EpwHeader ReadEpwHeader(const CsvRecord& location, CsvReader& reader) {
  EpwHeader header;
  CsvRecord record = location;
  for (int i = 0; i < kEpwHeaderRecords; ++i) {
    if (i > 0 && !reader.Next(record)) record = {};  // the file ended in its header
    if (record.fields.empty() ||
        !IsRecordNamed(record.fields[0], kHeaderNames[i])) {
      throw EpwError(text::Fill(text::Tr("line {1}: a weather file's header needs {2} here"),
                                {std::to_string(record.line == 0 ? i + 1 : record.line),
                                 kHeaderNames[i]}));
    }
    if (i == 0) {
      header.city = Field(record, 1);
      header.region = Field(record, 2);
      header.country = Field(record, 3);
      header.source = Field(record, 4);
      header.wmo = Field(record, 5);
      header.latitude = NumberField(record, 6);
      header.longitude = NumberField(record, 7);
      header.timeZone = NumberField(record, 8);
      header.elevation = NumberField(record, 9);
    } else if (i == kEpwHeaderRecords - 1) {
      // DATA PERIODS, count, records per hour, name, first weekday, start, end.
      const std::optional<int> perHour = WholeField(record, 2);
      header.recordsPerHour = perHour && *perHour >= 1 && *perHour <= 60 ? *perHour : 1;
      header.periodStart = Field(record, 5);
      header.periodEnd = Field(record, 6);
    }
  }
  return header;
}

EpwRow ReadEpwRow(const CsvRecord& record, std::size_t first) {
  if (record.fields.size() < first + 10) {
    throw EpwError(text::Fill(text::Tr("line {1}: a weather record needs at least 10 fields, this one has {2}"),
                              {std::to_string(record.line), std::to_string(record.fields.size() - first)}));
  }
  EpwRow row;
  const std::optional<int> year = WholeField(record, 0, first);
  const std::optional<int> month = WholeField(record, 1, first);
  const std::optional<int> day = WholeField(record, 2, first);
  const std::optional<int> hour = WholeField(record, 3, first);
  const std::optional<int> minute = WholeField(record, 4, first);
  if (year && month && day && *month >= 1 && *month <= 12 && *day >= 1 && *day <= 31) {
    row.date = std::chrono::year{*year} / std::chrono::month{static_cast<unsigned>(*month)} /
               std::chrono::day{static_cast<unsigned>(*day)};
  }
  row.hour = hour.value_or(0);
  row.minute = minute.value_or(0);
  row.dateValid = year && row.date.ok() && row.hour >= 1 && row.hour <= 24;
  if (!row.dateValid) {
    // The fields as the file has them, a month or day padded to two digits
    // where it is a whole number.
    const auto written = [&](std::size_t i, const std::optional<int>& v, int width) {
      if (!v) return Field(record, i, first);
      char text[16];
      std::snprintf(text, sizeof text, "%0*d", width, *v);
      return std::string(text);
    };
    row.dateAsWritten = written(0, year, 1) + "-" + written(1, month, 2) + "-" + written(2, day, 2) +
                        " hour " + written(3, hour, 1);
  }

  const struct {
    std::size_t field;
    std::optional<double>& value;
    double missing;
  } numbers[] = {{6, row.dryBulb, kMissingTemperature},
                 {7, row.dewPoint, kMissingTemperature},
                 {8, row.relativeHumidity, kMissingHumidity},
                 {9, row.pressure, kMissingPressure}};
  for (const auto& n : numbers) {
    const std::string cell = Field(record, n.field, first);
    if (cell.empty()) continue;
    const std::optional<double> v = text::ReadNumber(cell, ".");
    if (!v) {
      if (row.problem.empty()) {
        row.problem = text::Fill(text::Tr("{1}: not a number"), {EpwFieldNames()[n.field]});
      }
      continue;
    }
    if (*v >= n.missing) continue;
    n.value = *v;
  }
  return row;
}

std::optional<std::chrono::sys_time<std::chrono::minutes>> EpwIntervalEnd(const EpwRow& row) {
  using namespace std::chrono;
  if (!row.dateValid) return std::nullopt;
  const sys_days day{row.date};
  if (row.minute > 0 && row.minute < 60) return day + hours{row.hour - 1} + minutes{row.minute};
  return day + hours{row.hour};
}

EpwEntry EntryOf(const EpwRow& row) {
  EpwEntry entry;
  if (row.pressure) entry.pressure = MmHgOfKPa(*row.pressure / 1000.0);
  if (!row.problem.empty()) {
    entry.problem = row.problem;
  } else if (!row.dateValid) {
    entry.problem = text::Fill(text::Tr("no such date and hour: {1}"), {row.dateAsWritten});
  } else if (!row.dryBulb) {
    entry.problem = text::Fill(text::Tr("{1}: missing"), {EpwFieldNames()[6]});
  } else if (row.relativeHumidity) {
    entry.pair = FormPair(kDB, *row.dryBulb, kRH, *row.relativeHumidity);
  } else if (row.dewPoint) {
    entry.pair = FormPair(kDB, *row.dryBulb, kDewPointEntry, *row.dewPoint);
  } else {
    entry.problem = text::Fill(text::Tr("{1} and {2}: missing"), {EpwFieldNames()[8], EpwFieldNames()[7]});
  }
  return entry;
}

std::string ElevationPressureNotice(const std::string& file, std::uint64_t rows,
                                    const EpwHeader& header, double mmHg,
                                    std::string_view separator, bool given,
                                    text::UnitSystem system) {
  const std::string pressure = TotalPressureText(mmHg, system, separator);
  if (given) {
    return text::Fill(
        text::Tr("{1}: rows without a station pressure ({2}) are solved at {3}, the pressure given"),
        {file, std::to_string(rows), pressure});
  }
  // A station without a readable elevation is taken at sea level.
  if (!std::isfinite(header.elevation)) {
    return text::Fill(text::Tr("{1}: rows without a station pressure ({2}) are solved at {3}, at "
                               "sea level: the station's elevation is not a number"),
                      {file, std::to_string(rows), pressure});
  }
  return text::Fill(text::Tr("{1}: rows without a station pressure ({2}) are solved at {3}, the "
                             "pressure of the station's elevation, {4}"),
                    {file, std::to_string(rows), pressure,
                     ElevationText(header.elevation, system, separator)});
}

std::string StationAndPeriod(const EpwHeader& header) {
  std::string title = header.StationName();
  if (header.periodStart.empty()) return title;
  const std::string period =
      text::Fill(text::Tr("{1} to {2}"), {header.periodStart, header.periodEnd});
  return title.empty() ? period : title + ", " + period;
}

const std::vector<std::string_view>& EpwFieldNames() {
  static const std::vector<std::string_view> names = {
      "Year", "Month", "Day", "Hour", "Minute", "Data Source and Uncertainty Flags",
      "Dry Bulb Temperature", "Dew Point Temperature", "Relative Humidity",
      "Atmospheric Station Pressure", "Extraterrestrial Horizontal Radiation",
      "Extraterrestrial Direct Normal Radiation", "Horizontal Infrared Radiation Intensity",
      "Global Horizontal Radiation", "Direct Normal Radiation", "Diffuse Horizontal Radiation",
      "Global Horizontal Illuminance", "Direct Normal Illuminance", "Diffuse Horizontal Illuminance",
      "Zenith Luminance", "Wind Direction", "Wind Speed", "Total Sky Cover", "Opaque Sky Cover",
      "Visibility", "Ceiling Height", "Present Weather Observation", "Present Weather Codes",
      "Precipitable Water", "Aerosol Optical Depth", "Snow Depth", "Days Since Last Snowfall",
      "Albedo", "Liquid Precipitation Depth", "Liquid Precipitation Quantity"};
  return names;
}

}  // namespace vaporin::rows
