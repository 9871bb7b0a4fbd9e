#include "rows/record_solver.h"

#include "rows/pressure_entry.h"
#include "text/number_reading.h"

namespace vaporin::rows {
namespace {

bool IsBlank(std::string_view cell) {
  return cell.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

RowEntry ReadEntry(const CsvRecord& record, const InputColumns& columns,
                   std::string_view separator) {
  RowEntry entry;
  const std::size_t width = columns.names.size();
  if (record.unterminated) {
    entry.problem = "quoted field not closed before the end of the file";
    return entry;
  }
  if (record.fields.size() > width) {
    entry.problem = std::to_string(record.fields.size()) + " fields where the header has " +
                    std::to_string(width);
    return entry;
  }
  double values[2] = {0, 0};
  for (int m = 0; m < 2; ++m) {
    const std::size_t at = static_cast<std::size_t>(columns.columns[m]);
    const std::string_view cell =
        at < record.fields.size() ? std::string_view(record.fields[at]) : std::string_view();
    text::NumberProblem why;
    const std::optional<double> read = text::ReadNumber(cell, separator, why);
    if (!read) {
      entry.problem = columns.names[at] + (IsBlank(cell)                           ? ": empty cell"
                                           : why == text::NumberProblem::kTooLarge ? ": too large"
                                                                                   : ": not a number");
      return entry;
    }
    values[m] = *read;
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
  entry.pair = FormPair(columns.quantities[0], values[0], columns.quantities[1], values[1]);
  return entry;
}

RowResult SolveRecord(const MoistAirState& initialized, const CsvRecord& record,
                      const InputColumns& columns, std::string_view separator, bool si,
                      const SolveControl& control, bool extras) {
  RowEntry entry = ReadEntry(record, columns, separator);
  if (!entry.pair) {
    RowResult result;
    result.status = RowStatus::kError;
    result.error = std::move(entry.problem);
    return result;
  }
  if (!entry.pressure || *entry.pressure == initialized.Pressure) {
    return SolveRow(initialized, *entry.pair, si, control, extras);
  }
  // The record of the last other pressure on this thread: rows of a logger
  // often share one.
  thread_local MoistAirState atPressure{};
  if (atPressure.Pressure != *entry.pressure) InitializeMoistAir(atPressure, *entry.pressure);
  return SolveRow(atPressure, *entry.pair, si, control, extras);
}

}  // namespace vaporin::rows
