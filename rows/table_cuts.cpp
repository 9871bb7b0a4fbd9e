/*
 * Walks a table once from its first record and notes where it can be divided, one TablePart per
 * pass of the loop. Each part begins where the reader stopped, so the parts join without gaps.
 */
#include "rows/table_cuts.h"

#include <algorithm>
#include <limits>
#include <string>

#include "rows/csv_reader.h"

namespace vaporin::rows {

std::vector<TablePart> CutRecords(ByteSource& source, std::uint64_t start, std::uint64_t startLine,
                                  std::uint64_t bytes, std::size_t parts, char delimiter) {
  parts = std::max<std::size_t>(parts, 1);
  const std::uint64_t share = std::max<std::uint64_t>(bytes / parts, 1);
  // The records' bytes pass through CsvReader::Cut, which knows where a
  // record ends as Next reads it; they are not kept.
  CsvReader reader(source, delimiter, startLine);
  std::string passed;
  std::vector<TablePart> cut;
  for (;;) {
    TablePart part{start + reader.BytesRead(), 0, reader.Line()};
    const std::uint64_t shareEnd = start + share * (cut.size() + 1);
    // The goal is counted from the table's start, so an overrun is not carried on: with start 0
    // and share 250, a first part ending at 270 leaves 230 for the second. A goal already passed
    // asks for one byte, and the last part takes all the rest.
    const std::uint64_t wanted = cut.size() + 1 == parts ? std::numeric_limits<std::uint64_t>::max()
                                 : shareEnd > part.begin ? shareEnd - part.begin
                                                         : 1;
    passed.clear();
    const CsvCut records = reader.Cut(passed, std::numeric_limits<std::size_t>::max(),
                                      static_cast<std::size_t>(std::min<std::uint64_t>(
                                          wanted, std::numeric_limits<std::size_t>::max())));
    part.end = start + reader.BytesRead();
    if (records.records == 0 && !cut.empty()) break;  // nothing after the last part
    cut.push_back(part);
    if (records.ended) break;
  }
  return cut;
}

}  // namespace vaporin::rows
