// A table of entries opened for reading, the one way every program reads
// one: the CSV records, the header's input columns, units and pressure
// column, and its time column (or a column of dates with one of times of
// day beside it) with the order of its dates, decided from the cells before
// the first row is handed out (rows read ahead for that are handed out
// first, in order).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <deque>
#include <string>
#include <vector>

#include "rows/byte_source.h"
#include "rows/csv_reader.h"
#include "rows/epw_file.h"
#include "rows/input_columns.h"
#include "rows/time_column.h"

namespace vaporin::rows {

// What a table is: a CSV file, or a weather file (EPW) known by its first
// record.
enum class TableFormat { kDetect, kCsv, kWeather };

struct TableOptions {
  std::string file;                   // names the table in messages
  char delimiter = 0;                 // 0: detected from the header row
  std::vector<ColumnChoice> columns;  // the input columns by name; empty: found
  DateOrder dateOrder = DateOrder::kUnset;  // kUnset: as the cells decide
  // The run counts hours: dates the cells leave undecided are a ColumnsError
  // asking for the order, rather than a notice that times are not read.
  bool timesNeeded = false;
  // A file the batch wrote (the six results and a status) reads by its DB
  // and X columns.
  bool batchOutput = false;
  // The decimal separator of the cells, as the user named it ("." or ",", or
  // the locale's); empty: "." unless the cells say "," (DecimalSeparator).
  std::string decimal;
  TableFormat format = TableFormat::kDetect;
  // Fields of a weather file carried to the output beside the time and the
  // inputs, by their names (EpwFieldNames, letter case ignored).
  std::vector<std::string> keep;
  // The pressure [mmHg] the user gave, for the weather rows without a
  // station pressure of their own in place of the elevation's.
  std::optional<double> givenPressure;
};

// Rows looked at to decide a file's decimal separator.
constexpr std::size_t kDecimalLookaheadRows = 1000;

// Rows read ahead at most to decide the order of the dates, and the input
// they may span, so that the rows held stay a few megabytes.
constexpr std::size_t kDateLookaheadRows = 65536;
constexpr std::uint64_t kDateLookaheadBytes = std::uint64_t{4} << 20;  // bytes

// What a CSV table's opening decided (the columns and their units, the time
// column and its date order, the decimal separator, the delimiter), for
// readers of parts of it cut at record starts (table_cuts.h).
struct TableOpening {
  InputColumns columns;
  std::string decimal;
  char delimiter = ',';
};

// Records taken from a table in input order on one thread and split into
// fields on another (TableReader::Cut, TableReader::Split): those read ahead
// already, then those cut as bytes. Kept from chunk to chunk, so that its
// buffers are allocated once.
struct TableCut {
  std::vector<CsvRecord> ahead;  // the first `aheadCount` are this cut's
  std::size_t aheadCount = 0;
  std::string bytes;             // then the records of `cut`
  CsvCut cut;
  bool ended = false;            // the input ended with them
  std::size_t Records() const { return aheadCount + cut.records; }
};

class TableReader {
 public:
  // Reads the header row and finds the columns. Throws ColumnsError, and
  // what the reader throws.
  TableReader(ByteSource& source, const TableOptions& options);
  // The records of a part of a CSV table that `opening` opened, `part`
  // beginning at the start of a record on line `firstLine`: read as the
  // whole table's reader reads them there.
  TableReader(ByteSource& part, const TableOpening& opening, std::uint64_t firstLine);

  // False for an input without even a header row.
  bool HasHeader() const { return hasHeader_; }
  const InputColumns& Columns() const { return columns_; }
  // Why the time column's cells are not read as times, said once: the
  // column's first cell is no date, or the dates may be read either way.
  // Empty when they are read or there is no time column.
  const std::string& TimeNotice() const { return timeNotice_; }

  // The decimal separator the cells are read with: the one named, or, where
  // none is, "," for a file delimited by ";" whose input cells read as
  // numbers only with "," (none of them only with "."), and "." otherwise.
  const std::string& DecimalSeparator() const { return decimal_; }
  // "decimal comma detected" where the cells decided on ",", said once;
  // empty otherwise.
  const std::string& DecimalNotice() const { return decimalNotice_; }
  // How the file was read where it is not as a file should be, each said
  // once: a header that is not UTF-8, read as Windows-1252 (its "°" then
  // names a unit), and the decimal comma.
  std::vector<std::string> ReadingNotices() const;
  // The header of a weather file; nothing for a CSV file. Its records are
  // handed out with their time first ("2024-01-01 01:00", the end of the
  // interval; empty where the date is not valid) and the missing marks of
  // their inputs emptied.
  const std::optional<EpwHeader>& Weather() const { return weather_; }
  // The logging interval the file declares (a weather file's records per
  // hour); nothing where the times tell it.
  std::optional<std::chrono::seconds> DeclaredInterval() const;

  // The next record after the header; false at the end.
  bool Next(CsvRecord& record);

  // A CSV table's decisions; its records start at byte HeaderEnd() of the
  // input, on line FirstRecordLine().
  TableOpening Opening() const { return {columns_, decimal_, reader_.Delimiter()}; }
  std::uint64_t HeaderEnd() const { return headerEnd_; }
  std::uint64_t FirstRecordLine() const { return firstRecordLine_; }

  // The next records after the header, as Next would hand them out, up to
  // `maxRecords` of them and ending after the one that reaches `maxBytes`
  // of input; their fields are split later by Split. Throws as Next does.
  void Cut(TableCut& cut, std::size_t maxRecords, std::uint64_t maxBytes);
  // The records of `cut`, in order, into the first elements of `records`
  // (which keep their buffers), as Next hands them out; returns their count.
  // May run on any thread, beside Cut.
  std::size_t Split(TableCut& cut, std::vector<CsvRecord>& records) const;

  char Delimiter() const { return reader_.Delimiter(); }
  bool HadByteOrderMark() const { return reader_.HadByteOrderMark(); }
  bool FirstLineEndedWithCrLf() const { return reader_.FirstLineEndedWithCrLf(); }
  std::uint64_t BytesRead() const { return reader_.BytesRead(); }

 private:
  // The k-th row after the header, read ahead within the limits above;
  // nullptr past them or past the end.
  const CsvRecord* Ahead(std::size_t k);
  void PairDateAndTimeOfDay(const std::vector<int>& candidates);
  void DecideDateOrder(const TableOptions& options);
  void DecideDecimal(const TableOptions& options);
  void OpenWeather(const CsvRecord& location, const TableOptions& options);
  void PrepareWeatherRecord(CsvRecord& record) const;

  CsvReader reader_;
  InputColumns columns_;
  bool hasHeader_ = false;
  std::uint64_t headerEnd_ = 0;  // bytes read with the header
  std::uint64_t firstRecordLine_ = 1;  // the line after the header
  std::string timeNotice_;
  std::string decimal_ = ".";
  std::string decimalNotice_;
  std::string encodingNotice_;
  std::deque<CsvRecord> ahead_;
  std::optional<EpwHeader> weather_;
};

}  // namespace vaporin::rows
