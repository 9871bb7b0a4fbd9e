// Streaming reader of CSV as spreadsheets write it (RFC 4180): fields in
// double quotes may hold the delimiter, quotes written twice and line breaks;
// records end with CRLF, LF or CR; a UTF-8 byte order mark before the header
// is dropped, a file in UTF-16 or UTF-32 refused. Lenient where spreadsheets are: a quote inside an unquoted
// field, or text after a closing quote, is kept as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rows/byte_source.h"

namespace vaporin::rows {

// Bytes that are no CSV text this reader can read; what() says why but not
// the file's name, which the caller adds.
class CsvFileError : public StreamError {
 public:
  using StreamError::StreamError;
};

// A record past the limits below: it cannot be held, and without its line
// end nothing after it can be read either. what() names the line.
class CsvRecordTooLong : public CsvFileError {
 public:
  using CsvFileError::CsvFileError;
};

// A file that is no UTF-8 text (UTF-16, UTF-32, a byte-order mark written
// twice): what() says so in the run's language, and how to mend it.
class CsvEncodingError : public CsvFileError {
 public:
  using CsvFileError::CsvFileError;
};

// Limits of one record (a line, with the line breaks of its quoted fields),
// so that a file without line ends cannot take the memory.
constexpr std::size_t kMaxRecordBytes = std::size_t{16} << 20;  // 16 MiB
constexpr std::size_t kMaxRecordCells = 65536;

struct CsvRecord {
  std::vector<std::string> fields;
  std::uint64_t line = 0;     // line of the file where the record starts, from 1
  bool unterminated = false;  // the file ended inside a quoted field
};

// What CsvReader::Cut cut.
struct CsvCut {
  std::size_t records = 0;  // whole records appended
  std::uint64_t line = 0;   // line of the first of them
  bool ended = false;       // the input ended after them
};

class CsvReader {
 public:
  // `delimiter` 0: chosen from the first record, the most frequent of comma,
  // semicolon and tab outside quotes (comma when none is there).
  CsvReader(ByteSource& source, char delimiter);
  // The records of a part of a file that begins at the start of a record
  // (table_cuts.h) on line `firstLine`: no encoding check, byte order mark or
  // delimiter detection, which belong to the file's start.
  CsvReader(ByteSource& source, char delimiter, std::uint64_t firstLine);

  // The next record; false at the end of the input. A blank line is a record
  // of one empty field. Throws CsvRecordTooLong, CsvEncodingError (before the
  // first record), and what the source throws.
  bool Next(CsvRecord& record);

  // Appends the next records to `bytes` as they stand in the input, line
  // ends included, without splitting them into fields: up to `maxRecords`
  // of them, ending after the record that reaches `maxBytes` of input.
  // SplitCsvRecords reads them as Next would have. Throws as Next does.
  CsvCut Cut(std::string& bytes, std::size_t maxRecords, std::size_t maxBytes);

  char Delimiter() const { return delimiter_; }
  bool HadByteOrderMark() const { return bom_; }
  // Whether the first record ended with CRLF.
  bool FirstLineEndedWithCrLf() const { return crlf_; }
  // Bytes consumed so far, for progress.
  std::uint64_t BytesRead() const { return consumed_ + pos_; }
  // The line the next record starts on.
  std::uint64_t Line() const { return line_; }

 private:
  class Bytes;  // the buffer as the record rules read it
  void Start();  // the encoding, the byte order mark and the delimiter, before the first record
  // Cuts the next record where the buffer holds it whole up to its line end
  // with no quote in it and fewer bytes than either limit: the rules then
  // only find its end. False, and nothing consumed, for any other.
  bool CutPlainRecord();
  bool Fill();  // more bytes into the buffer; false at the end
  int Get() { return pos_ < end_ || Fill() ? static_cast<unsigned char>(buffer_[pos_++]) : -1; }
  int Peek() { return pos_ < end_ || Fill() ? static_cast<unsigned char>(buffer_[pos_]) : -1; }
  void DetectDelimiter();

  ByteSource& source_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::uint64_t consumed_ = 0;
  std::uint64_t line_ = 1;
  char delimiter_;
  bool bom_ = false;
  bool crlf_ = false;
  bool first_ = true;
  bool ended_ = false;
};

// Reads the records that CsvReader::Cut cut into `bytes`, the first at
// line `line`, into records[at], records[at + 1], … (which keep their
// buffers; the vector grows where it is short), as CsvReader::Next reads
// them. Returns their count.
std::size_t SplitCsvRecords(std::string_view bytes, char delimiter, std::uint64_t line,
                            std::vector<CsvRecord>& records, std::size_t at = 0);

// Appends `field` to `out`, in double quotes where it holds the delimiter, a
// quote or a line break (quotes then written twice).
void AppendCsvField(std::string& out, std::string_view field, char delimiter);

}  // namespace vaporin::rows
