#include "rows/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

#include <string>

#include "text/message_catalog.h"
#include "text/text_encoding.h"

namespace vaporin::rows {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;
// The first record is looked at for the delimiter up to this many bytes.
constexpr std::size_t kDetectLimit = 1 << 20;
// The bytes that tell UTF-16, UTF-32 and a doubled byte-order mark.
constexpr std::size_t kEncodingBytes = 6;

[[noreturn]] void TooLong(std::uint64_t line, std::string_view what) {
  throw CsvRecordTooLong(text::Fill(text::Tr("line {1}: {2}; is the file CSV with line ends?"),
                                    {std::to_string(line), what}));
}

}  // namespace

CsvReader::CsvReader(ByteSource& source, char delimiter)
    : source_(source), buffer_(kBufferSize), delimiter_(delimiter) {}

CsvReader::CsvReader(ByteSource& source, char delimiter, std::uint64_t firstLine)
    : source_(source), buffer_(kBufferSize), line_(firstLine), delimiter_(delimiter),
      first_(false) {}

bool CsvReader::Fill() {
  if (ended_) return false;
  // Keep the unread tail: the detection looks ahead without consuming.
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    consumed_ += pos_;
    end_ -= pos_;
    pos_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  const std::size_t got = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
  if (got == 0) {
    ended_ = true;
    return false;
  }
  end_ += got;
  return true;
}

void CsvReader::DetectDelimiter() {
  // Look at the first record in the buffer, refilling until it is whole; a
  // refill moves the unread bytes to the front, so count from pos_.
  std::size_t offset = 0;
  bool quoted = false;
  std::size_t counts[3] = {0, 0, 0};
  const char candidates[3] = {',', ';', '\t'};
  for (;;) {
    if (pos_ + offset == end_) {
      if (offset >= kDetectLimit || !Fill()) break;
      continue;
    }
    const char c = buffer_[pos_ + offset++];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == '\n' || c == '\r')) {
      break;
    } else if (!quoted) {
      for (int k = 0; k < 3; ++k) counts[k] += c == candidates[k];
    }
  }
  delimiter_ = ',';
  std::size_t best = 0;
  for (int k = 0; k < 3; ++k) {
    if (counts[k] > best) best = counts[k], delimiter_ = candidates[k];
  }
}

namespace {

// The bytes that end a run of plain text: stops[c] for byte c.
using Stops = std::array<bool, 256>;

Stops StopsAt(std::initializer_list<char> bytes) {
  Stops stops{};
  for (const char c : bytes) stops[static_cast<unsigned char>(c)] = true;
  return stops;
}

// Outside quotes: the delimiter, a quote and the line ends.
const Stops& UnquotedStops(char delimiter) {
  static const Stops comma = StopsAt({',', '"', '\n', '\r'});
  static const Stops semicolon = StopsAt({';', '"', '\n', '\r'});
  static const Stops tab = StopsAt({'\t', '"', '\n', '\r'});
  thread_local char otherDelimiter = 0;
  thread_local Stops other{};
  if (delimiter == ',') return comma;
  if (delimiter == ';') return semicolon;
  if (delimiter == '\t') return tab;
  if (otherDelimiter != delimiter) {
    other = StopsAt({delimiter, '"', '\n', '\r'});
    otherDelimiter = delimiter;
  }
  return other;
}

// Inside quotes: a quote, and LF, which counts a line.
const Stops& QuotedStops() {
  static const Stops stops = StopsAt({'"', '\n'});
  return stops;
}

// The bytes of [at, end) before the first stop.
inline std::size_t RunLength(const char* at, const char* end, const Stops& stops) {
  const char* p = at;
  while (p != end && !stops[static_cast<unsigned char>(*p)]) ++p;
  return static_cast<std::size_t>(p - at);
}

// One record read from `in` (Get, Peek: the next byte, -1 at the end) into
// `out`, by the rules of the reader's header comment (Run: the bytes up to
// the next stop that `in` holds, consumed); the one place they are
// written, for reading records (FieldsOf) and for cutting them at their
// ends (Cells). `line` counts the line ends read; `crlf` says whether the
// record ended with CRLF. `in` holds at least one byte.
template <class In, class Out>
void ReadRecord(In& in, char delimiter, std::uint64_t& line, bool& crlf, Out& out) {
  const Stops& stops = UnquotedStops(delimiter);
  const std::uint64_t first = line;
  std::size_t size = 0;
  for (;;) {
    int c = in.Get();
    if (c < 0) return;
    if (++size > kMaxRecordBytes) TooLong(first, text::Tr("a record longer than 16 MiB"));
    if (c == '"' && out.FieldEmpty()) {
      // A quoted field, to its closing quote.
      for (;;) {
        c = in.Get();
        if (c < 0) {
          out.Unterminated();
          return;
        }
        if (c == '"') {
          if (in.Peek() != '"') break;
          in.Get();
        }
        if (c == '\n') ++line;
        if (++size > kMaxRecordBytes) TooLong(first, text::Tr("a record longer than 16 MiB"));
        out.Push(static_cast<char>(c));
        // The bytes after it up to the next quote or LF, taken at once.
        const std::string_view run = in.Run(QuotedStops());
        size += run.size();
        if (size > kMaxRecordBytes) TooLong(first, text::Tr("a record longer than 16 MiB"));
        out.Append(run);
      }
      continue;
    }
    if (c == delimiter) {
      if (out.Fields() == kMaxRecordCells) {
        TooLong(first, text::Tr("a record of more than 65536 cells"));
      }
      out.NewField();
    } else if (c == '\n') {
      ++line;
      return;
    } else if (c == '\r') {
      ++line;
      if (in.Peek() == '\n') {
        in.Get();
        crlf = true;
      }
      return;
    } else {
      out.Push(static_cast<char>(c));
      // The bytes after it up to the next delimiter, quote or line end,
      // taken at once: none of them changes what the rules do.
      const std::string_view run = in.Run(stops);
      size += run.size();
      if (size > kMaxRecordBytes) TooLong(first, text::Tr("a record longer than 16 MiB"));
      out.Append(run);
    }
  }
}

// The fields of a record, into a CsvRecord.
class FieldsOf {
 public:
  explicit FieldsOf(CsvRecord& record) : record_(record), field_(&record.fields.emplace_back()) {}
  bool FieldEmpty() const { return field_->empty(); }
  std::size_t Fields() const { return record_.fields.size(); }
  void NewField() { field_ = &record_.fields.emplace_back(); }
  void Push(char c) { field_->push_back(c); }
  void Append(std::string_view run) { field_->append(run); }
  void Unterminated() { record_.unterminated = true; }

 private:
  CsvRecord& record_;
  std::string* field_;
};

// Only what the rules look at: whether the field so far is empty, and the
// count of fields.
class Cells {
 public:
  bool FieldEmpty() const { return empty_; }
  std::size_t Fields() const { return fields_; }
  void NewField() {
    ++fields_;
    empty_ = true;
  }
  void Push(char) { empty_ = false; }
  void Append(std::string_view) {}
  void Unterminated() {}

 private:
  std::size_t fields_ = 1;
  bool empty_ = true;
};

// The bytes of records already cut.
class SpanBytes {
 public:
  explicit SpanBytes(std::string_view bytes) : bytes_(bytes) {}
  int Get() { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : -1; }
  int Peek() const { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_]) : -1; }
  bool AtEnd() const { return at_ == bytes_.size(); }
  std::string_view Run(const Stops& stops) {
    const std::size_t n = RunLength(bytes_.data() + at_, bytes_.data() + bytes_.size(), stops);
    const std::string_view run = bytes_.substr(at_, n);
    at_ += n;
    return run;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

// The reader's buffer, refilled as it empties; with `copy`, every byte
// consumed is also appended there.
class CsvReader::Bytes {
 public:
  Bytes(CsvReader& reader, std::string* copy) : r_(reader), copy_(copy), mark_(reader.pos_) {}
  ~Bytes() { Flush(); }
  Bytes(const Bytes&) = delete;
  Bytes& operator=(const Bytes&) = delete;
  int Get() {
    return r_.pos_ < r_.end_ || Refill() ? static_cast<unsigned char>(r_.buffer_[r_.pos_++]) : -1;
  }
  int Peek() {
    return r_.pos_ < r_.end_ || Refill() ? static_cast<unsigned char>(r_.buffer_[r_.pos_]) : -1;
  }
  // Within the bytes the buffer holds: the rest of the run follows by Get.
  std::string_view Run(const Stops& stops) {
    const char* at = r_.buffer_.data() + r_.pos_;
    const std::size_t n = RunLength(at, r_.buffer_.data() + r_.end_, stops);
    r_.pos_ += n;
    return {at, n};
  }

 private:
  // Where a read throws once Fill has moved the unread bytes, pos_ stands
  // below the mark, and what lay before it is copied already.
  void Flush() {
    if (copy_ && r_.pos_ > mark_) copy_->append(r_.buffer_.data() + mark_, r_.pos_ - mark_);
    mark_ = r_.pos_;
  }
  bool Refill() {
    // Fill moves the unread bytes to the front of the buffer.
    Flush();
    const bool more = r_.Fill();
    mark_ = r_.pos_;
    return more;
  }
  CsvReader& r_;
  std::string* copy_;
  std::size_t mark_;
};

void CsvReader::Start() {
  first_ = false;
  // Fill keeps what is unread, so the first bytes can be looked at.
  while (end_ - pos_ < kEncodingBytes && Fill()) {
  }
  const std::string_view problem = text::EncodingProblem(
      std::string_view(buffer_.data() + pos_, end_ - pos_), text::MessageLanguage());
  if (!problem.empty()) throw CsvEncodingError(std::string(problem));
  if (Peek() == 0xEF) {
    if (end_ - pos_ >= 3 && std::memcmp(buffer_.data() + pos_, "\xEF\xBB\xBF", 3) == 0) {
      pos_ += 3;
      bom_ = true;
    }
  }
  if (delimiter_ == 0) DetectDelimiter();
}

bool CsvReader::Next(CsvRecord& record) {
  if (first_) Start();
  record.fields.clear();
  record.unterminated = false;
  record.line = line_;
  if (Peek() < 0) return false;
  const bool firstRecord = line_ == 1;
  bool crlf = false;
  Bytes in(*this, nullptr);
  FieldsOf out(record);
  ReadRecord(in, delimiter_, line_, crlf, out);
  if (firstRecord && crlf) crlf_ = true;
  return true;
}

CsvCut CsvReader::Cut(std::string& bytes, std::size_t maxRecords, std::size_t maxBytes) {
  if (first_) Start();
  CsvCut cut;
  cut.line = line_;
  const std::uint64_t start = BytesRead();
  Bytes in(*this, &bytes);
  bool crlf = false;
  while (cut.records < maxRecords) {
    if (in.Peek() < 0) {
      cut.ended = true;
      break;
    }
    if (!CutPlainRecord()) {
      Cells cells;
      ReadRecord(in, delimiter_, line_, crlf, cells);
    }
    ++cut.records;
    if (BytesRead() - start >= maxBytes) break;
  }
  return cut;
}

bool CsvReader::CutPlainRecord() {
  // Shorter than this, a record has too few bytes for either limit.
  constexpr std::size_t kPlainLength = kMaxRecordCells - 1;
  static const Stops stops = StopsAt({'"', '\n', '\r'});
  const char* at = buffer_.data() + pos_;
  const std::size_t held = end_ - pos_;
  const std::size_t n = RunLength(at, at + std::min(held, kPlainLength), stops);
  // A quote, or a line end the buffer does not hold whole, for the rules.
  if (n == held || n == kPlainLength || at[n] == '"') return false;
  std::size_t length = n + 1;
  if (at[n] == '\r') {
    if (n + 1 == held) return false;  // LF may follow in the next read
    if (at[n + 1] == '\n') ++length;
  }
  pos_ += length;
  ++line_;
  return true;
}

std::size_t SplitCsvRecords(std::string_view bytes, char delimiter, std::uint64_t line,
                            std::vector<CsvRecord>& records, std::size_t at) {
  SpanBytes in(bytes);
  bool crlf = false;
  std::size_t count = 0;
  while (!in.AtEnd()) {
    if (at + count == records.size()) records.emplace_back();
    CsvRecord& record = records[at + count];
    record.fields.clear();
    record.unterminated = false;
    record.line = line;
    FieldsOf out(record);
    ReadRecord(in, delimiter, line, crlf, out);
    ++count;
  }
  return count;
}

void AppendCsvField(std::string& out, std::string_view field, char delimiter) {
  bool quote = false;
  for (const char c : field) {
    if (c == delimiter || c == '"' || c == '\r' || c == '\n') {
      quote = true;
      break;
    }
  }
  if (!quote) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (const char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace vaporin::rows
