// Fuzzes the CSV reader: whatever the bytes, it does not crash, and it refuses
// a file in another encoding or gives exactly the records of an independent
// whole-text reading of the same rules, whatever the sizes of the reads it
// is fed, so no row is lost or duplicated at a refill. Every record written back with the writer reads as itself.
//
// Input: byte 0 picks the delimiter (detected, comma, semicolon, tab), byte 1
// the size of the reads; the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "rows/csv_reader.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

struct Read {
  Records records;
  std::vector<bool> unterminated;
  char delimiter = 0;
};

Read ByReader(std::string_view text, char delimiter, std::size_t chunk) {
  vaporin::rows::StringSource source(text, chunk);
  vaporin::rows::CsvReader reader(source, delimiter);
  Read read;
  vaporin::rows::CsvRecord record;
  while (reader.Next(record)) {
    read.records.push_back(record.fields);
    read.unterminated.push_back(record.unterminated);
  }
  read.delimiter = reader.Delimiter();
  if (reader.BytesRead() != text.size()) std::abort();
  return read;
}

// Whether the reader refuses the text before its first record: a file
// saved as UTF-16 or UTF-32 (their byte-order marks, or a zero byte among
// the first two) or with the UTF-8 mark twice.
bool Refused(std::string_view text) {
  using namespace std::string_view_literals;
  return text.starts_with("\xFF\xFE"sv) || text.starts_with("\xFE\xFF"sv) ||
         text.starts_with("\xEF\xBB\xBF\xEF\xBB\xBF"sv) ||
         (text.size() >= 2 && (text[0] == '\0' || text[1] == '\0'));
}

// The same rules over the whole text at once.
Read ByReference(std::string_view text, char delimiter) {
  Read read;
  std::size_t i = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  if (delimiter == 0) {
    std::size_t counts[3] = {0, 0, 0};
    bool quoted = false;
    for (std::size_t k = i; k < text.size(); ++k) {
      const char c = text[k];
      if (c == '"') quoted = !quoted;
      if (!quoted && (c == '\n' || c == '\r')) break;
      if (!quoted) counts[0] += c == ',', counts[1] += c == ';', counts[2] += c == '\t';
    }
    delimiter = ',';
    if (counts[1] > counts[0] && counts[1] >= counts[2]) delimiter = ';';
    if (counts[2] > counts[0] && counts[2] > counts[1]) delimiter = '\t';
  }
  read.delimiter = delimiter;
  while (i < text.size()) {
    std::vector<std::string> fields(1);
    bool open = false;
    bool done = false;
    while (!done && i < text.size()) {
      const char c = text[i++];
      if (c == '"' && fields.back().empty()) {
        // Quoted: to the closing quote, two quotes being one.
        std::string& field = fields.back();
        bool closed = false;
        while (i < text.size()) {
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          field += text[i++];
        }
        open = !closed;
      } else if (c == delimiter) {
        fields.emplace_back();
      } else if (c == '\n') {
        done = true;
      } else if (c == '\r') {
        if (i < text.size() && text[i] == '\n') ++i;
        done = true;
      } else {
        fields.back() += c;
      }
    }
    read.records.push_back(fields);
    read.unterminated.push_back(open);
  }
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const char kDelimiters[] = {0, ',', ';', '\t'};
  const char delimiter = kDelimiters[data[0] % 4];
  const std::size_t chunk = 1 + data[1] % 64;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  if (Refused(text)) {
    for (const std::size_t reads : {chunk, std::size_t{1} << 16}) {
      try {
        ByReader(text, delimiter, reads);
        std::abort();
      } catch (const vaporin::rows::CsvEncodingError&) {
      }
    }
    return 0;
  }
  const Read expected = ByReference(text, delimiter);
  for (const std::size_t reads : {chunk, std::size_t{1} << 16}) {
    const Read got = ByReader(text, delimiter, reads);
    if (got.records != expected.records || got.unterminated != expected.unterminated ||
        got.delimiter != expected.delimiter) {
      std::abort();
    }
  }

  // Written back, the complete records read as themselves.
  std::string written;
  Records complete;
  for (std::size_t r = 0; r < expected.records.size(); ++r) {
    if (expected.unterminated[r]) continue;
    const std::vector<std::string>& fields = expected.records[r];
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (f > 0) written += expected.delimiter;
      vaporin::rows::AppendCsvField(written, fields[f], expected.delimiter);
    }
    written += "\r\n";
    complete.push_back(fields);
  }
  // Bytes of a byte order mark at the very start would be taken for one,
  // and those of another encoding refused.
  if (written.starts_with("\xEF\xBB\xBF") || Refused(written)) return 0;
  const Read back = ByReader(written, expected.delimiter, chunk);
  if (back.records != complete) std::abort();
  return 0;
}
