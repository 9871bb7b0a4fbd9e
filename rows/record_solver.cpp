#include "rows/record_solver.h"

#include "engine/arithmetic_error.h"
#include "rows/column_units.h"
#include "rows/epw_file.h"
#include "rows/pressure_entry.h"
#include "text/message_catalog.h"
#include "text/number_reading.h"

namespace vaporin::rows {
namespace {

bool IsBlank(std::string_view cell) {
  return cell.find_first_not_of(" \t") == std::string_view::npos;
}

// A weather record, its time first (as the table reader hands it out): its
// dry bulb with its humidity or dew point, at its station pressure or at
// that of the station's elevation.
RowEntry ReadWeatherEntry(const CsvRecord& record, const InputColumns& columns) {
  RowEntry entry;
  EpwRow row;
  try {
    row = ReadEpwRow(record, 1);
  } catch (const EpwError& e) {
    entry.problem = e.what();
    return entry;
  }
  if (const auto end = EpwIntervalEnd(row)) {
    const auto day = std::chrono::floor<std::chrono::days>(*end);
    LoggedTime time;
    time.at = std::chrono::time_point_cast<std::chrono::seconds>(*end);
    time.month = static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day{day}.month()));
    time.hour = static_cast<int>(std::chrono::floor<std::chrono::hours>(*end - day).count());
    entry.time = time;
  }
  EpwEntry weather = EntryOf(row);
  if (!weather.problem.empty()) {
    entry.problem = std::move(weather.problem);
    return entry;
  }
  if (row.pressure) {
    const PressureReading p = PressureInRange(*row.pressure, PressureUnit::kPa);
    if (!p.mmHg) {
      entry.problem = columns.names[static_cast<std::size_t>(columns.pressureColumn)] + ": " + p.problem;
      return entry;
    }
    entry.pressure = p.mmHg;
  } else if (!columns.weatherPressureProblem.empty()) {
    entry.problem = columns.weatherPressureProblem;
    return entry;
  } else {
    entry.pressure = columns.weatherPressure;
    entry.elevationPressure = true;
  }
  entry.pair = weather.pair;
  return entry;
}

}  // namespace

bool IsBlankRecord(const CsvRecord& record) {
  return !record.unterminated && record.fields.size() == 1 && IsBlank(record.fields[0]);
}

CellReading ReadInputCell(std::string_view cell, std::string_view separator, std::string_view name) {
  CellReading reading;
  text::NumberProblem why;
  reading.value = text::ReadNumber(cell, separator, why);
  if (!reading.value) {
    const std::string_view pattern = IsBlank(cell) ? text::Tr("{1}: empty cell")
                                     : why == text::NumberProblem::kTooLarge
                                         ? text::Tr("{1}: too large")
                                         : text::Tr("{1}: not a number");
    reading.problem = text::Fill(pattern, {name});
  }
  return reading;
}

std::optional<double> ReadDryBulb(const CsvRecord& record, const InputColumns& columns,
                                  std::string_view separator) {
  if (columns.weather) {
    try {
      return ReadEpwRow(record, 1).dryBulb;
    } catch (const EpwError&) {
      return std::nullopt;
    }
  }
  for (int m = 0; m < 2; ++m) {
    if (columns.quantities[m] != kDB) continue;
    const auto at = static_cast<std::size_t>(columns.columns[m]);
    if (at >= record.fields.size()) return std::nullopt;
    const std::string_view cell = record.fields[at];
    const std::optional<double> read = text::ReadNumber(cell, separator);
    if (!read || columns.units[m] == Unit::kRunDefault) return read;
    try {
      return ToCalculatorUnit(EnteredExactly(cell, separator, *read), columns.units[m]).value;
    } catch (const ArithmeticError&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

RowEntry ReadEntry(const CsvRecord& record, const InputColumns& columns,
                   std::string_view separator) {
  if (columns.weather) return ReadWeatherEntry(record, columns);
  RowEntry entry;
  const std::size_t width = columns.names.size();
  std::string timeProblem;
  if (columns.timeColumn >= 0) {
    const auto at = static_cast<std::size_t>(columns.timeColumn);
    const std::string_view cell =
        at < record.fields.size() ? std::string_view(record.fields[at]) : std::string_view();
    std::string joined;
    if (columns.timeOfDayColumn >= 0) {
      // The date, then the time of day of the column beside it.
      const auto of = static_cast<std::size_t>(columns.timeOfDayColumn);
      joined.assign(cell);
      if (of < record.fields.size() && !IsBlank(record.fields[of]) && !IsBlank(cell))
        joined.append(" ").append(record.fields[of]);
    }
    const std::string_view read = columns.timeOfDayColumn >= 0 ? std::string_view(joined) : cell;
    const TimeReading reading = ReadTimeCell(read, columns.dateOrder);
    entry.time = reading.time;
    timeProblem = TimeProblemText(reading.problem, columns.dateOrder, columns.names[at], read);
  }
  if (record.unterminated) {
    entry.problem = text::Tr("quoted field not closed before the end of the file");
    return entry;
  }
  if (record.fields.size() > width) {
    entry.problem = text::Fill(text::Tr("{1} fields where the header has {2}"),
                               {std::to_string(record.fields.size()), std::to_string(width)});
    return entry;
  }
  if (!timeProblem.empty()) {
    entry.problem = std::move(timeProblem);
    return entry;
  }
  double values[2] = {0, 0};
  Unit units[2] = {Unit::kRunDefault, Unit::kRunDefault};
  for (int m = 0; m < 2; ++m) {
    const std::size_t at = static_cast<std::size_t>(columns.columns[m]);
    const std::string_view cell =
        at < record.fields.size() ? std::string_view(record.fields[at]) : std::string_view();
    CellReading reading = ReadInputCell(cell, separator, columns.names[at]);
    if (!reading.value) {
      entry.problem = std::move(reading.problem);
      return entry;
    }
    const std::optional<double> read = reading.value;
    values[m] = *read;
    units[m] = columns.units[m];
    if (units[m] != Unit::kRunDefault) {
      try {
        const Converted converted =
            ToCalculatorUnit(EnteredExactly(cell, separator, *read), units[m]);
        values[m] = converted.value;
        units[m] = converted.unit;
      } catch (const ArithmeticError&) {
        entry.problem = text::Fill(text::Tr("{1}: too large"), {columns.names[at]});
        return entry;
      }
    }
  }
  if (columns.pressureColumn >= 0) {
    const std::size_t at = static_cast<std::size_t>(columns.pressureColumn);
    const std::string_view cell =
        at < record.fields.size() ? std::string_view(record.fields[at]) : std::string_view();
    if (!IsBlank(cell)) {
      const PressureReading p = ReadPressureCell(cell, columns.pressureUnit, separator);
      if (!p.mmHg) {
        entry.problem = columns.names[at] + ": " + p.problem;
        return entry;
      }
      entry.pressure = p.mmHg;
    }
  }
  entry.pair = FormPair(columns.quantities[0], values[0], units[0], columns.quantities[1],
                        values[1], units[1]);
  return entry;
}

RowResult SolveRecord(const MoistAirState& initialized, const CsvRecord& record,
                      const InputColumns& columns, std::string_view separator,
                      text::UnitSystem units,
                      const SolveControl& control, ExtraSet extras) {
  return SolveEntry(initialized, ReadEntry(record, columns, separator), units, control,
                    extras);
}

}  // namespace vaporin::rows
