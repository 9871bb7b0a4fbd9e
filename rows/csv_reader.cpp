#include "rows/csv_reader.h"

#include <cstring>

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

bool CsvReader::Next(CsvRecord& record) {
  if (first_) {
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

  record.fields.clear();
  record.unterminated = false;
  record.line = line_;
  if (Peek() < 0) return false;

  std::string* field = &record.fields.emplace_back();
  const bool firstRecord = line_ == 1;
  std::size_t size = 0;
  for (;;) {
    int c = Get();
    if (c < 0) return true;
    if (++size > kMaxRecordBytes) TooLong(record.line, text::Tr("a record longer than 16 MiB"));
    if (c == '"' && field->empty()) {
      // A quoted field, to its closing quote.
      for (;;) {
        c = Get();
        if (c < 0) {
          record.unterminated = true;
          return true;
        }
        if (c == '"') {
          if (Peek() != '"') break;
          Get();
        }
        if (c == '\n') ++line_;
        if (++size > kMaxRecordBytes) TooLong(record.line, text::Tr("a record longer than 16 MiB"));
        field->push_back(static_cast<char>(c));
      }
      continue;
    }
    if (c == delimiter_) {
      if (record.fields.size() == kMaxRecordCells) {
        TooLong(record.line, text::Tr("a record of more than 65536 cells"));
      }
      field = &record.fields.emplace_back();
    } else if (c == '\n') {
      ++line_;
      return true;
    } else if (c == '\r') {
      ++line_;
      if (Peek() == '\n') {
        Get();
        if (firstRecord) crlf_ = true;
      }
      return true;
    } else {
      field->push_back(static_cast<char>(c));
    }
  }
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
