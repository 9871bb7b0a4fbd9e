/*
 * Opens a CSV table or a weather file and hands out its records, one at a time through Next or in
 * bulk through Cut and then Split. For a CSV table the constructor settles the columns, the
 * decimal mark and the reading of times, in that order, and looks at rows through Ahead where the
 * header is not enough. Those rows wait in ahead_ and are handed out first, so none is lost. A
 * weather file gets fixed columns from OpenWeather, and PrepareWeatherRecord fits its records to
 * them.
 */
#include "rows/table_reader.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/total_pressure.h"
#include "rows/pressure_entry.h"
#include "text/ascii_text.h"
#include "text/number_format.h"
#include "text/number_reading.h"

#include "rows/quantities.h"
#include "rows/record_solver.h"
#include "rows/result_columns.h"
#include "text/message_catalog.h"
#include "text/number_reading.h"
#include "text/text_encoding.h"

namespace vaporin::rows {
namespace {

// The columns of a file the batch wrote: its DB and X, when both are named
// among more than two quantities.
std::optional<InputColumns> BatchOutputColumns(const CsvRecord& header) {
  int found = 0;
  int db = -1, x = -1;
  for (std::size_t k = 0; k < header.fields.size(); ++k) {
    const std::optional<int> q = QuantityOfHeader(header.fields[k]);
    if (!q) continue;
    ++found;
    if (*q == kDB && db < 0) db = static_cast<int>(k);
    if (*q == kX && x < 0) x = static_cast<int>(k);
  }
  // Two named quantities would be an ordinary input table, so a third is needed before DB and X
  // are taken as the batch's own.
  if (found <= 2 || db < 0 || x < 0) return std::nullopt;
  InputColumns columns;
  columns.names = header.fields;
  columns.columns[0] = db;
  columns.quantities[0] = kDB;
  columns.columns[1] = x;
  columns.quantities[1] = kX;
  return columns;
}

// The columns named as times that hold no input, pressure or result of an
// earlier run, in order.
std::vector<int> TimeColumnsOf(const CsvRecord& header, const InputColumns& columns) {
  const std::vector<bool> earlier = EarlierResultColumns(header.fields);
  std::vector<int> found;
  for (std::size_t k = 0; k < header.fields.size(); ++k) {
    const int at = static_cast<int>(k);
    if (earlier[k] || at == columns.columns[0] || at == columns.columns[1] ||
        at == columns.pressureColumn)
      continue;
    if (NamesTimeColumn(header.fields[k])) found.push_back(at);
  }
  return found;
}

bool Filled(std::string_view cell) { return cell.find_first_not_of(" \t") != std::string_view::npos; }

// A short record gives an empty cell, and so does column -1, which becomes the largest size_t. The
// view points into the record and lasts no longer than its field.
std::string_view CellOf(const CsvRecord& record, int column) {
  const auto at = static_cast<std::size_t>(column);
  return at < record.fields.size() ? std::string_view(record.fields[at]) : std::string_view();
}

}  // namespace

TableReader::TableReader(ByteSource& source, const TableOptions& options)
    : reader_(source, options.delimiter) {
  CsvRecord header;
  hasHeader_ = reader_.Next(header);
  if (!hasHeader_) return;
  if (options.format == TableFormat::kWeather ||
      (options.format == TableFormat::kDetect && IsEpwFirstRecord(header))) {
    if (!options.columns.empty())
      throw ColumnsError(text::Fill(
          text::Tr("{1}: --columns is for CSV tables; a weather file is read by its fields"),
          {options.file}));
    OpenWeather(header, options);
    return;
  }
  if (!options.keep.empty())
    throw ColumnsError(text::Fill(
        text::Tr("{1}: --keep names fields of weather files; this file is a CSV table"),
        {options.file}));
  // A header saved in the Windows code page: "DB [\xB0C]" is "DB [°C]".
  bool decoded = false;
  for (std::string& field : header.fields) {
    if (text::IsUtf8(field)) continue;
    field = text::Windows1252AsUtf8(field);
    decoded = true;
  }
  if (decoded) {
    encodingNotice_ =
        text::Fill(text::Tr("{1}: line 1: not UTF-8: read as Windows-1252"), {options.file});
  }
  // Taken before any row is read ahead: Ahead measures its byte limit from here, and reader_ moves
  // on with each row it queues.
  headerEnd_ = reader_.BytesRead();
  firstRecordLine_ = reader_.Line();
  std::optional<InputColumns> output;
  if (options.batchOutput) output = BatchOutputColumns(header);
  columns_ = output ? *output : FindInputColumns(header, options.file, options.columns);
  DecideDecimal(options);
  const std::vector<int> candidates = TimeColumnsOf(header, columns_);
  if (candidates.empty()) return;
  columns_.timeColumn = candidates[0];
  if (candidates.size() > 1) PairDateAndTimeOfDay(candidates);
  DecideDateOrder(options);
}

// Starts a reader inside a table already opened: the columns and the decimal mark come from the
// opening. No header is read and no row is looked at, so the first Next returns the part's first
// record.
TableReader::TableReader(ByteSource& part, const TableOpening& opening, std::uint64_t firstLine)
    : reader_(part, opening.delimiter, firstLine),
      columns_(opening.columns),
      hasHeader_(true),
      firstRecordLine_(firstLine),
      decimal_(opening.decimal) {}

void TableReader::PairDateAndTimeOfDay(const std::vector<int>& candidates) {
  // The first filled cell of each column, reading ahead as far as needed.
  std::vector<std::string> first(candidates.size());
  const auto known = [&] {
    for (const std::string& cell : first)
      if (cell.empty()) return false;
    return true;
  };
  // Starts at row 0 of the queue, so rows that DecideDecimal read are used before new ones.
  for (std::size_t seen = 0; !known(); ++seen) {
    const CsvRecord* row = Ahead(seen);
    if (!row) break;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      const std::string_view cell = CellOf(*row, candidates[k]);
      if (first[k].empty() && Filled(cell)) first[k] = std::string(cell);
    }
  }
  // A column of dates alone and one of times of day alone make one time.
  int dates = -1, times = -1;
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    // Day first is no decision on the order: a reading that fails for another reason than
    // kNotATime or kEmpty still counts as a date. A cell with a colon does not, so a column of
    // full dates and times is not paired.
    const TimeReading reading = ReadTimeCell(first[k], DateOrder::kDayFirst);
    const bool dateAlone = reading.problem != TimeProblem::kNotATime &&
                           reading.problem != TimeProblem::kEmpty &&
                           first[k].find(':') == std::string::npos;
    if (dates < 0 && dateAlone) dates = candidates[k];
    if (times < 0 && IsTimeOfDay(first[k])) times = candidates[k];
  }
  // Without both kinds, the first candidate, set by the constructor, stays the time column.
  if (dates >= 0 && times >= 0) {
    columns_.timeColumn = dates;
    columns_.timeOfDayColumn = times;
  }
}

// Needs columns_.timeColumn set. It ends with an order, with an unset order where no cell was
// ambiguous, with the column dropped (timeColumn -1 and a notice), or, where times are needed,
// with a ColumnsError.
void TableReader::DecideDateOrder(const TableOptions& options) {
  const int column = columns_.timeColumn;
  const std::string& name = columns_.names[static_cast<std::size_t>(column)];
  DateOrderVote vote;
  std::string firstCell;
  // Read ahead until the first cell shows whether the column holds dates and,
  // where the user named no order, until a cell decides it.
  const auto enough = [&] {
    if (!vote.SawCell()) return false;
    // A first cell that is no time ends the reading, as the column is then dropped; a year-first
    // one leaves no question of day or month.
    if (!vote.FirstCellWasTime() || vote.FirstCellYearFirst()) return true;
    return options.dateOrder != DateOrder::kUnset || vote.Decided() != DateOrder::kUnset;
  };
  // The rows read ahead already, then more.
  for (std::size_t seen = 0; !enough(); ++seen) {
    const CsvRecord* row = Ahead(seen);
    if (!row) break;
    const std::string_view cell = CellOf(*row, column);
    if (!vote.SawCell() && Filled(cell)) firstCell = std::string(cell);
    vote.Add(cell);
  }
  if (vote.SawCell() && !vote.FirstCellWasTime()) {
    timeNotice_ = text::Fill(text::Tr("{1}: column \"{2}\" is not read as times: \"{3}\" is not "
                                      "a date and time"),
                             {options.file, name, firstCell});
    columns_.timeColumn = -1;
    return;
  }
  columns_.dateOrder = options.dateOrder != DateOrder::kUnset ? options.dateOrder : vote.Decided();
  if (columns_.dateOrder != DateOrder::kUnset || !vote.SawAmbiguous()) return;
  const std::string why =
      text::Fill(text::Tr("{1}: column \"{2}\": dates such as \"{3}\" may be day first or month "
                          "first; give --date-order dmy or mdy"),
                 {options.file, name, vote.AmbiguousCell()});
  // A run that cannot do without times stops here; others go on without the time column and keep
  // the reason as a notice.
  if (options.timesNeeded) throw ColumnsError(why);
  timeNotice_ = why;
  columns_.timeColumn = -1;
}

std::vector<std::string> TableReader::ReadingNotices() const {
  std::vector<std::string> notices;
  for (const std::string* notice : {&encodingNotice_, &decimalNotice_}) {
    if (!notice->empty()) notices.push_back(*notice);
  }
  return notices;
}

void TableReader::DecideDecimal(const TableOptions& options) {
  if (!options.decimal.empty()) {
    decimal_ = options.decimal;
    return;
  }
  // A comma delimiter leaves the comma no room as a decimal mark, quoted cells aside.
  if (reader_.Delimiter() != ';') return;
  bool commaOnly = false;
  for (std::size_t seen = 0; seen < kDecimalLookaheadRows; ++seen) {
    const CsvRecord* row = Ahead(seen);
    if (!row) break;
    for (const int column : columns_.columns) {
      const std::string_view cell = CellOf(*row, column);
      if (!Filled(cell)) continue;
      // A cell that reads one way only is evidence. "12" reads both ways and decides nothing, one
      // point decimal ends the search at once, and a comma decimal is just noted, since a later
      // row may still hold a point.
      const bool point = text::ReadNumber(cell, ".").has_value();
      const bool comma = text::ReadNumber(cell, ",").has_value();
      if (point && !comma) return;  // a point decimal: the file's "."
      commaOnly = commaOnly || (comma && !point);
    }
  }
  if (!commaOnly) return;
  decimal_ = ",";
  decimalNotice_ = text::Fill(text::Tr("{1}: decimal comma detected; the numbers are read and "
                                       "written with \",\" (--decimal . reads them with \".\")"),
                              {options.file});
}

void TableReader::OpenWeather(const CsvRecord& location, const TableOptions& options) {
  try {
    weather_ = ReadEpwHeader(location, reader_);
  } catch (const EpwError& e) {
    throw ColumnsError(options.file + ": " + e.what());
  }
  headerEnd_ = reader_.BytesRead();
  firstRecordLine_ = reader_.Line();
  // The time, then the record's fields by the names the rows' problems use.
  const std::vector<std::string_view>& fields = EpwFieldNames();
  columns_.names = {"Time"};
  for (const std::string_view name : fields) columns_.names.emplace_back(name);
  // The 1 is for the Time cell put in front. From here the record holds dry bulb, dew point,
  // relative humidity and pressure in a row, hence the + 2 and + 3 below.
  constexpr std::size_t kAt = 1 + kEpwDryBulbField;  // where the inputs stand
  columns_.weather = true;
  columns_.columns[0] = static_cast<int>(kAt);
  columns_.quantities[0] = kDB;
  columns_.columns[1] = static_cast<int>(kAt + 2);
  columns_.quantities[1] = kRH;
  columns_.pressureColumn = static_cast<int>(kAt + 3);
  columns_.pressureUnit = PressureUnit::kPa;
  columns_.timeColumn = 0;
  columns_.dateOrder = DateOrder::kYearFirst;
  // A station without a readable elevation is taken at sea level.
  const double elevation = std::isfinite(weather_->elevation) ? weather_->elevation : 0.0;  // m
  const PressureReading atElevation = AltitudeInRange(elevation);
  // Rows with their own station pressure do not need it.
  if (options.givenPressure) {
    columns_.weatherPressure = *options.givenPressure;
    columns_.weatherPressureGiven = true;
  } else if (atElevation.mmHg) {
    columns_.weatherPressure = *atElevation.mmHg;
  } else {
    // Stored and not thrown, so that it concerns just the rows without a pressure of their own.
    columns_.weatherPressureProblem =
        text::Fill(text::Tr("{1}: missing, and the station's elevation, {2} m, gives none: {3}"),
                   {columns_.names[static_cast<std::size_t>(columns_.pressureColumn)],
                    text::FormatFixed(elevation, 0, "."), atElevation.problem});
  }
  columns_.written = {0};
  for (std::size_t k = 0; k < 4; ++k) columns_.written.push_back(static_cast<int>(kAt + k));
  for (const std::string& name : options.keep) {
    std::size_t found = fields.size();
    for (std::size_t k = 0; k < fields.size(); ++k)
      if (text::SameLetters(text::TrimSpaces(name), fields[k])) found = k;
    if (found == fields.size()) {
      std::string known;
      for (const std::string_view field : fields) {
        if (!known.empty()) known += ", ";
        known += field;
      }
      throw ColumnsError(text::Fill(text::Tr("{1}: --keep: no weather field is named \"{2}\"; "
                                             "the fields are {3}"),
                                    {options.file, name, known}));
    }
    // Shifted by one for the Time cell, as kAt is.
    columns_.written.push_back(static_cast<int>(1 + found));
  }
}

// Rewrites a raw weather record to the layout of columns_.names. It puts a cell in front, so it
// must run once per record: a second run would shift the fields again.
void TableReader::PrepareWeatherRecord(CsvRecord& record) const {
  std::string time;
  try {
    const EpwRow row = ReadEpwRow(record);
    if (const auto end = EpwIntervalEnd(row)) {
      // An interval ending at midnight gets the next day's date and 00:00; 810 minutes after
      // midnight is written 13:30.
      const auto day = std::chrono::floor<std::chrono::days>(*end);
      const std::chrono::year_month_day date{day};
      const auto minutes = (*end - day).count();
      char text[48];
      std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", static_cast<int>(date.year()),
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                    static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
      time = text;
    }
    // A value at its missing mark is no number: its cell is emptied.
    const std::optional<double>* values[] = {&row.dryBulb, &row.dewPoint, &row.relativeHumidity,
                                             &row.pressure};
    for (std::size_t k = 0; k < 4; ++k) {
      std::string& cell = record.fields[kEpwDryBulbField + k];
      // A cell that does not read as a number keeps its text, so that it can still be told from an
      // empty one.
      if (!*values[k] && text::ReadNumber(text::TrimSpaces(cell), ".")) cell.clear();
    }
  } catch (const EpwError&) {
    // Too short a record: its entry says so.
  }
  // Outside the try, so a record that is too short or has no time still gets the cell, empty, and
  // its fields stand where the columns expect them.
  record.fields.insert(record.fields.begin(), std::move(time));
}

std::optional<std::chrono::seconds> TableReader::DeclaredInterval() const {
  if (!weather_) return std::nullopt;
  // 4 records per hour give 900 s.
  return std::chrono::seconds{3600 / weather_->recordsPerHour};
}

// Row k of those read but not yet handed out, reading more as needed; null at the end of the input
// or at a limit. The limits are tested before a read, so the last row may run past the byte limit.
// Rows are queued unprepared, which suits CSV tables: a weather file leaves the constructor before
// Ahead is used.
const CsvRecord* TableReader::Ahead(std::size_t k) {
  while (k >= ahead_.size()) {
    if (ahead_.size() >= kDateLookaheadRows ||
        reader_.BytesRead() - headerEnd_ >= kDateLookaheadBytes)
      return nullptr;
    CsvRecord record;
    if (!reader_.Next(record)) return nullptr;
    ahead_.push_back(std::move(record));
  }
  return &ahead_[k];
}

bool TableReader::Next(CsvRecord& record) {
  if (!ahead_.empty()) {
    record = std::move(ahead_.front());
    ahead_.pop_front();
    return true;
  }
  if (!reader_.Next(record)) return false;
  if (weather_ && !IsBlankRecord(record)) PrepareWeatherRecord(record);
  return true;
}

// Queued records are moved out first, whatever maxBytes says; raw bytes follow once the queue is
// empty and maxRecords leaves room. With 5 queued and maxRecords 3, the first call gives 3 and no
// bytes; the second gives the other 2 and asks the reader for at most 1.
void TableReader::Cut(TableCut& cut, std::size_t maxRecords, std::uint64_t maxBytes) {
  cut.aheadCount = 0;
  cut.bytes.clear();
  cut.cut = {};
  cut.ended = false;
  const std::uint64_t start = BytesRead();
  while (!ahead_.empty() && cut.aheadCount < maxRecords) {
    if (cut.aheadCount == cut.ahead.size()) cut.ahead.emplace_back();
    std::swap(cut.ahead[cut.aheadCount++], ahead_.front());
    ahead_.pop_front();
  }
  // cut.ended stays false here even if the input holds no more records, so the caller has to ask
  // again to learn of the end.
  if (!ahead_.empty() || cut.aheadCount == maxRecords) return;
  const std::uint64_t read = BytesRead() - start;
  cut.cut = reader_.Cut(cut.bytes, maxRecords - cut.aheadCount, read < maxBytes ? maxBytes - read : 0);
  cut.ended = cut.cut.ended;
}

// Turns a cut into records without moving the reader. The queued records are swapped out of the
// cut, so a cut can be split once. The vector is not shortened here; the returned count tells how
// many of its entries belong to the cut.
std::size_t TableReader::Split(TableCut& cut, std::vector<CsvRecord>& records) const {
  for (std::size_t k = 0; k < cut.aheadCount; ++k) {
    if (k == records.size()) records.emplace_back();
    std::swap(records[k], cut.ahead[k]);
  }
  const std::size_t count =
      cut.aheadCount + SplitCsvRecords(cut.bytes, reader_.Delimiter(), cut.cut.line, records,
                                       cut.aheadCount);
  if (weather_) {
    // Records split from bytes are raw and get the preparation that Next would give them; starting
    // at aheadCount leaves the queued ones as they are.
    for (std::size_t k = cut.aheadCount; k < count; ++k)
      if (!IsBlankRecord(records[k])) PrepareWeatherRecord(records[k]);
  }
  return count;
}

}  // namespace vaporin::rows
