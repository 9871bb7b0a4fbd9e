#include "rows/table_cuts.h"

#include <algorithm>
#include <cstring>

namespace vaporin::rows {
namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// Where the scan stands in a record, as CsvReader::Next reads one: a quote
// opens a quoted field only at a field's start; inside one, a quote written
// twice is a quote and a lone one closes it; a CR outside quotes ends the
// record and takes an LF right after it along.
enum class Scan { kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted, kAfterCr };

class Cutter {
 public:
  Cutter(std::uint64_t start, std::uint64_t startLine, std::uint64_t bytes, std::size_t parts,
         char delimiter)
      : delimiter_(delimiter), pos_(start), line_(startLine) {
    parts_.push_back({start, start, startLine});
    for (std::size_t k = 1; k < parts; ++k) targets_.push_back(start + bytes / parts * k);
  }

  void Feed(const char* block, std::size_t size) {
    const bool plain = (scan_ == Scan::kFieldStart || scan_ == Scan::kUnquoted) &&
                       std::memchr(block, '"', size) == nullptr &&
                       std::memchr(block, '\r', size) == nullptr;
    if (plain) {
      FeedPlain(block, size);
    } else {
      for (std::size_t k = 0; k < size; ++k) Step(block[k]);
    }
  }

  std::vector<TablePart> Finish() {
    if (parts_.size() > 1 && parts_.back().begin == pos_) parts_.pop_back();  // nothing after it
    parts_.back().end = pos_;
    return std::move(parts_);
  }

 private:
  // At a record's start at pos_: a part begins here where a share does.
  void AtRecordStart() {
    if (next_ == targets_.size() || pos_ < targets_[next_]) return;
    while (next_ < targets_.size() && targets_[next_] <= pos_) ++next_;
    if (pos_ == parts_.back().begin) return;  // the part begins here already
    parts_.back().end = pos_;
    parts_.push_back({pos_, pos_, line_});
  }

  void Step(char c) {
    if (scan_ == Scan::kAfterCr) {
      scan_ = Scan::kFieldStart;
      recordStart_ = true;
      if (c == '\n') {
        ++pos_;
        return;
      }
    }
    if (recordStart_) {
      recordStart_ = false;
      AtRecordStart();
    }
    ++pos_;
    if (scan_ == Scan::kQuoteInQuoted) {
      if (c == '"') {
        scan_ = Scan::kQuoted;
        return;
      }
      scan_ = Scan::kUnquoted;  // closed; c is read after the field's quotes
    }
    switch (scan_) {
      case Scan::kQuoted:
        if (c == '"') scan_ = Scan::kQuoteInQuoted;
        if (c == '\n') ++line_;
        return;
      case Scan::kFieldStart:
        if (c == '"') {
          scan_ = Scan::kQuoted;
          return;
        }
        [[fallthrough]];
      default:
        if (c == delimiter_) {
          scan_ = Scan::kFieldStart;
        } else if (c == '\n') {
          ++line_;
          scan_ = Scan::kFieldStart;
          recordStart_ = true;
        } else if (c == '\r') {
          ++line_;
          scan_ = Scan::kAfterCr;
        } else {
          scan_ = Scan::kUnquoted;
        }
    }
  }

  // A block without quotes and CRs, outside a quoted field: every LF ends a
  // record.
  void FeedPlain(const char* block, std::size_t size) {
    const std::uint64_t blockStart = pos_;
    std::size_t at = 0;  // offset of pos_ in the block
    while (next_ < targets_.size()) {
      if (recordStart_ && pos_ >= targets_[next_]) {
        recordStart_ = false;
        AtRecordStart();
        continue;
      }
      // The first LF whose next byte is at or past the share.
      const std::uint64_t want = std::max(pos_, targets_[next_] - 1);
      if (want >= blockStart + size) break;
      const std::size_t from = static_cast<std::size_t>(want - blockStart);
      const void* found = std::memchr(block + from, '\n', size - from);
      if (found == nullptr) break;
      const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(found) - block);
      line_ += static_cast<std::uint64_t>(std::count(block + at, block + lf + 1, '\n'));
      at = lf + 1;
      pos_ = blockStart + at;
      recordStart_ = true;
      scan_ = Scan::kFieldStart;
    }
    if (at == size) return;
    if (recordStart_) {  // a record starts at pos_ before any share
      recordStart_ = false;
      AtRecordStart();
    }
    line_ += static_cast<std::uint64_t>(std::count(block + at, block + size, '\n'));
    pos_ = blockStart + size;
    const char last = block[size - 1];
    recordStart_ = last == '\n';
    scan_ = last == '\n' || last == delimiter_ ? Scan::kFieldStart : Scan::kUnquoted;
  }

  char delimiter_;
  std::uint64_t pos_;   // offset in the input of the next byte
  std::uint64_t line_;  // the line of that byte
  Scan scan_ = Scan::kFieldStart;
  bool recordStart_ = true;  // a record starts at pos_
  std::vector<std::uint64_t> targets_;
  std::size_t next_ = 0;  // the first share not yet given a part
  std::vector<TablePart> parts_;
};

}  // namespace

std::vector<TablePart> CutRecords(ByteSource& source, std::uint64_t start, std::uint64_t startLine,
                                  std::uint64_t bytes, std::size_t parts, char delimiter) {
  Cutter cutter(start, startLine, bytes, std::max<std::size_t>(parts, 1), delimiter);
  std::vector<char> block(kBlockBytes);
  for (;;) {
    const std::size_t got = source.Read(block.data(), block.size());
    if (got == 0) break;
    cutter.Feed(block.data(), got);
  }
  return cutter.Finish();
}

}  // namespace vaporin::rows
