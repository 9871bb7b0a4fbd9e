// The start every whole-file run shares: the table opened by the one table
// reader, refused as a usage error where its header names no input columns
// or it has none, and the shape of its output (delimiter, line end, byte
// order mark) following the input's.
#pragma once

#include <optional>
#include <string>

#include "rows/byte_source.h"
#include "rows/table_reader.h"

namespace vaporin::cli {

// Opens `table` on `in`. Throws BatchUsageError (batch.h) for a header the
// reader refuses and for an input without a header row, naming `options.file`.
void OpenBatchTable(std::optional<rows::TableReader>& table, rows::ByteSource& in,
                    const rows::TableOptions& options);

struct OutputShape {
  char delimiter;             // the chosen one, or the input's
  std::string newline;        // CRLF where the input's first line ended so, but never in JSON lines
  std::string byteOrderMark;  // the input's UTF-8 mark, written again before the header; none in JSON lines
};
OutputShape OutputShapeOf(const rows::TableReader& reader, char chosenDelimiter, bool jsonLines);

// The header `writer` writes, after the input's byte order mark where it had one.
template <class Writer>
void WriteHeader(const Writer& writer, const OutputShape& shape, rows::ByteSink& out) {
  std::string head = shape.byteOrderMark;
  writer.Header(head);
  out.Write(head);
}

}  // namespace vaporin::cli
