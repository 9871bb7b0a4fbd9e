// Where a CSV table can be cut into parts that readers take each on its own
// (TableReader's constructor for a part): at the starts of records, after
// the line ends outside quoted fields, as CsvReader::Cut finds them; each
// part knows the line it begins on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rows/byte_source.h"

namespace vaporin::rows {

// Bytes [begin, end) of the input, whose first record starts on `firstLine`.
struct TablePart {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
  std::uint64_t firstLine = 1;
};

// The records of `source` cut into at most `parts` parts of about `bytes` /
// `parts` bytes each: `source` stands at byte `start` of the input, the start
// of a record on line `startLine` (TableReader's HeaderEnd() and
// FirstRecordLine()), and holds about `bytes` more; `delimiter` is the
// table's. A part begins at the first record start at or after its share, so
// a record longer than a share makes fewer parts. Always at least one part
// (empty where no record follows `start`). Throws what CsvReader::Cut throws.
std::vector<TablePart> CutRecords(ByteSource& source, std::uint64_t start, std::uint64_t startLine,
                                  std::uint64_t bytes, std::size_t parts, char delimiter);

}  // namespace vaporin::rows
