#include "cli/row_writer.h"

#include <cmath>

#include "rows/extra_quantities.h"
#include "rows/quantities.h"
#include "rows/record_solver.h"
#include "rows/result_columns.h"
#include "rows/system_units.h"
#include "text/text_encoding.h"

namespace vaporin::cli {
namespace {

// `text` as a JSON string; bytes that are not UTF-8 become U+FFFD, as JSON
// text must be UTF-8.
void AppendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  while (!text.empty()) {
    const char c = text.front();
    const std::size_t n = text::Utf8SequenceLength(text);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      text.remove_prefix(1);
      continue;
    }
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out.push_back(kHex[(c >> 4) & 0xF]);
      out.push_back(kHex[c & 0xF]);
    } else {
      out.append(text.substr(0, n));
    }
    text.remove_prefix(n);
  }
  out.push_back('"');
}

// The layout with the cells of columns that name no unit in the run's system.
rows::InputColumns EnteredIn(rows::InputColumns layout, text::UnitSystem system) {
  rows::EnterInSystem(layout, system);
  return layout;
}

// The names of the input's columns that are written.
std::vector<std::string> WrittenNames(const rows::InputColumns& layout) {
  if (layout.written.empty()) return layout.names;
  std::vector<std::string> names;
  for (const int k : layout.written) names.push_back(layout.names[static_cast<std::size_t>(k)]);
  return names;
}

}  // namespace

RowWriter::RowWriter(const rows::InputColumns& layout, const BatchSettings& settings,
                     char delimiter, std::string_view newline)
    : layout_(EnteredIn(layout, settings.units)),
      settings_(settings),
      delimiter_(delimiter),
      newline_(newline),
      resultNames_(rows::ResultColumnNames(WrittenNames(layout), settings.units, settings.extras)),
      extraSet_(rows::ExtraSet::Of(settings.extras)) {
  InitializeMoistAir(initialized_, settings.pressure);
  for (const int k : layout.written) written_.push_back(static_cast<std::size_t>(k));
  if (settings.added) addedNames_ = settings.added->Prepare(layout, settings.sourceName);
  // Keys of an object must differ: a repeated input name gets "_2", "_3", ….
  for (std::size_t k = 0; k < layout.names.size(); ++k) {
    std::string name = layout.names[k];
    for (int n = 2;; ++n) {
      bool taken = false;
      for (const std::string& before : jsonNames_) taken = taken || before == name;
      if (!taken) break;
      name = layout.names[k] + "_" + std::to_string(n);
    }
    jsonNames_.push_back(std::move(name));
  }
}

void RowWriter::Header(std::string& out) const {
  if (settings_.jsonLines) return;
  if (settings_.fileColumn) {
    out += "file";
    out.push_back(delimiter_);
  }
  if (!written_.empty()) {
    for (const std::size_t k : written_) {
      rows::AppendCsvField(out, layout_.names[k], delimiter_);
      out.push_back(delimiter_);
    }
  } else {
    for (const std::string& name : layout_.names) {
      rows::AppendCsvField(out, name, delimiter_);
      out.push_back(delimiter_);
    }
  }
  for (std::size_t k = 0; k < resultNames_.size(); ++k) {
    if (k > 0) out.push_back(delimiter_);
    rows::AppendCsvField(out, resultNames_[k], delimiter_);
  }
  for (const std::string& name : addedNames_) {
    out.push_back(delimiter_);
    rows::AppendCsvField(out, name, delimiter_);
  }
  out += newline_;
}

void RowWriter::Row(const rows::CsvRecord& record, std::string& out, BatchCounts& counts,
                    const SolveControl& control, SolvedRows* solved) const {
  if (rows::IsBlankRecord(record)) {
    if (!settings_.jsonLines) out += newline_;
    ++counts.blank;
    return;
  }
  rows::RowEntry entry = rows::ReadEntry(record, layout_, settings_.separator);
  if (entry.elevationPressure && entry.pair) ++counts.elevationPressure;
  const double pressure = entry.pressure.value_or(initialized_.Pressure);  // mmHg
  if (settings_.jsonLines) {
    JsonInput(record, out);
  } else {
    DelimitedInput(record, out);
  }
  // Added columns read the record itself: such rows are not kept.
  if (solved && (settings_.added || !solved->InUse())) solved = nullptr;
  if (const SolvedRow* kept = solved ? solved->Find(entry) : nullptr) {
    out += kept->text;
    CountRow(record, *kept, counts);
    return;
  }
  rows::RowEntry key;
  key.pair = entry.pair;
  key.pressure = entry.pressure;
  const rows::RowResult result =
      rows::SolveEntry(initialized_, std::move(entry), settings_.units, control, extraSet_);
  // Written into the slot that keeps it once solved (a stop keeps nothing),
  // then copied out; straight out where nothing keeps it.
  SolvedRow* slot = solved ? solved->Keep(key) : nullptr;
  SolvedRow own;
  SolvedRow& row = slot ? *slot : own;
  std::string& text = slot ? slot->text : out;
  const AddedOutcome added = settings_.jsonLines ? JsonResults(record, result, pressure, text)
                                                 : DelimitedResults(record, result, pressure, text);
  row.status = result.status;
  row.statusText = rows::StatusOf(result);
  if (slot) out += slot->text;
  CountRow(record, row, counts, added);
}

void RowWriter::CountRow(const rows::CsvRecord& record, const SolvedRow& row,
                         BatchCounts& counts, const AddedOutcome& added) const {
  ++counts.rows;
  if (row.status == rows::RowStatus::kError) {
    if (counts.failed++ == 0) counts.firstFailedLine = record.line, counts.firstFailure = row.statusText;
  } else if (row.status != rows::RowStatus::kOk) {
    if (counts.warned++ == 0) counts.firstWarnedLine = record.line, counts.firstWarning = row.statusText;
  } else if (added.kind == AddedOutcome::Kind::kFailed) {
    if (counts.failed++ == 0) counts.firstFailedLine = record.line, counts.firstFailure = added.text;
  } else if (added.kind == AddedOutcome::Kind::kWarned) {
    if (counts.addedWarned++ == 0)
      counts.firstAddedWarnedLine = record.line, counts.firstAddedWarning = added.text;
  }
}

void RowWriter::DelimitedInput(const rows::CsvRecord& record, std::string& out) const {
  if (settings_.fileColumn) {
    rows::AppendCsvField(out, settings_.sourceName, delimiter_);
    out.push_back(delimiter_);
  }
  if (!written_.empty()) {
    for (const std::size_t k : written_) {
      if (k < record.fields.size()) rows::AppendCsvField(out, record.fields[k], delimiter_);
      out.push_back(delimiter_);
    }
  }
  const std::size_t width = written_.empty() ? layout_.names.size() : 0;
  for (std::size_t k = 0; k + 1 < width; ++k) {
    if (k < record.fields.size()) rows::AppendCsvField(out, record.fields[k], delimiter_);
    out.push_back(delimiter_);
  }
  // The last column, with any cells past it joined on as delimited text.
  if (record.fields.size() > width) {
    std::string rest;
    for (std::size_t k = width - 1; k < record.fields.size(); ++k) {
      if (k >= width) rest.push_back(delimiter_);
      rows::AppendCsvField(rest, record.fields[k], delimiter_);
    }
    rows::AppendCsvField(out, rest, delimiter_);
  } else if (width > 0 && record.fields.size() == width) {
    rows::AppendCsvField(out, record.fields[width - 1], delimiter_);
  }
  if (width > 0) out.push_back(delimiter_);
}

AddedOutcome RowWriter::DelimitedResults(const rows::CsvRecord& record, const rows::RowResult& result,
                                 double pressure, std::string& out) const {
  const bool solved = result.status != rows::RowStatus::kError;
  for (int q = 0; q < 6; ++q) {
    if (solved) {
      rows::AppendCsvField(out,
                           ValueText(rows::ResultIn(settings_.units, q, result.values[q]),
                                     rows::DecimalsIn(settings_.units, q), settings_.digits,
                                     settings_.separator),
                           delimiter_);
    }
    out.push_back(delimiter_);
  }
  for (const int e : settings_.extras) {
    if (solved) {
      rows::AppendCsvField(
          out,
          ValueText(rows::ExtraIn(settings_.units, e, result.extras[static_cast<std::size_t>(e)]),
                    rows::ExtraDecimalsIn(settings_.units, e), settings_.digits,
                    settings_.separator),
          delimiter_);
    }
    out.push_back(delimiter_);
  }
  rows::AppendCsvField(out, rows::StatusOf(result), delimiter_);
  AddedOutcome outcome;
  if (settings_.added) {
    std::vector<AddedCell> cells;
    outcome = settings_.added->Cells(record, result, pressure, settings_.separator, cells);
    for (const AddedCell& cell : cells) {
      out.push_back(delimiter_);
      rows::AppendCsvField(out, cell.text, delimiter_);
    }
  }
  out += newline_;
  return outcome;
}

void RowWriter::JsonInput(const rows::CsvRecord& record, std::string& out) const {
  out += "{";
  if (settings_.fileColumn) {
    out += "\"file\":";
    AppendJsonString(out, settings_.sourceName);
    out.push_back(',');
  }
  out += "\"line\":";
  out += std::to_string(record.line);
  out += ",\"input\":{";
  // With columns chosen, only those; cells past the header are not kept.
  const std::size_t width = written_.empty() ? layout_.names.size() : written_.size();
  for (std::size_t n = 0; n < width; ++n) {
    const std::size_t k = written_.empty() ? n : written_[n];
    if (n > 0) out.push_back(',');
    AppendJsonString(out, jsonNames_[k]);
    out.push_back(':');
    if (k < record.fields.size()) {
      AppendJsonString(out, record.fields[k]);
    } else {
      out += "null";
    }
  }
  out.push_back('}');
  if (written_.empty() && record.fields.size() > width) {
    out += ",\"extra\":[";
    for (std::size_t k = width; k < record.fields.size(); ++k) {
      if (k > width) out.push_back(',');
      AppendJsonString(out, record.fields[k]);
    }
    out.push_back(']');
  }
}

AddedOutcome RowWriter::JsonResults(const rows::CsvRecord& record, const rows::RowResult& result,
                            double pressure, std::string& out) const {
  const bool solved = result.status != rows::RowStatus::kError;
  for (int q = 0; q < 6; ++q) {
    out += ",\"";
    out += rows::kQuantities[q].name;
    out += "\":";
    const double value = rows::ResultIn(settings_.units, q, result.values[q]);
    // JSON numbers always have a full stop.
    if (solved && std::isfinite(value)) {
      out += ValueText(value, rows::DecimalsIn(settings_.units, q), settings_.digits, ".");
    } else {
      out += "null";
    }
  }
  for (const int e : settings_.extras) {
    const rows::ExtraQuantityInfo& info = rows::kExtraQuantities[static_cast<std::size_t>(e)];
    out += ",\"";
    out += info.name;
    out += "\":";
    const double value = rows::ExtraIn(settings_.units, e, result.extras[static_cast<std::size_t>(e)]);
    if (solved && std::isfinite(value)) {
      out += ValueText(value, rows::ExtraDecimalsIn(settings_.units, e), settings_.digits, ".");
    } else {
      out += "null";
    }
  }
  out += ",\"units\":{";
  for (int q = 0; q < 6; ++q) {
    if (q > 0) out.push_back(',');
    out.push_back('"');
    out += rows::kQuantities[q].name;
    out += "\":";
    AppendJsonString(out, rows::UnitOf(q, settings_.units));
  }
  for (const int e : settings_.extras) {
    const rows::ExtraQuantityInfo& info = rows::kExtraQuantities[static_cast<std::size_t>(e)];
    out += ",\"";
    out += info.name;
    out += "\":";
    AppendJsonString(out, rows::ExtraUnitOf(e, settings_.units));
  }
  out += "},\"status\":";
  AppendJsonString(out, rows::StatusOf(result));
  AddedOutcome outcome;
  if (settings_.added) {
    std::vector<AddedCell> cells;
    // JSON numbers have a full stop.
    outcome = settings_.added->Cells(record, result, pressure, ".", cells);
    for (std::size_t k = 0; k < cells.size() && k < addedNames_.size(); ++k) {
      out.push_back(',');
      AppendJsonString(out, addedNames_[k]);
      out.push_back(':');
      if (cells[k].number) {
        out += cells[k].text.empty() ? std::string("null") : cells[k].text;
      } else {
        AppendJsonString(out, cells[k].text);
      }
    }
  }
  out += "}\n";
  return outcome;
}

}  // namespace vaporin::cli
