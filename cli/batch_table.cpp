#include "cli/batch_table.h"

#include "cli/batch.h"
#include "rows/columns_error.h"
#include "text/message_catalog.h"

namespace vaporin::cli {

void OpenBatchTable(std::optional<rows::TableReader>& table, rows::ByteSource& in,
                    const rows::TableOptions& options) {
  try {
    table.emplace(in, options);
  } catch (const rows::ColumnsError& e) {
    throw BatchUsageError(e.what());
  }
  if (!table->HasHeader()) {
    throw BatchUsageError(text::Fill(text::Tr("{1}: empty, no header row"), {options.file}));
  }
}

OutputShape OutputShapeOf(const rows::TableReader& reader, char chosenDelimiter, bool jsonLines) {
  OutputShape shape;
  shape.delimiter = chosenDelimiter ? chosenDelimiter : reader.Delimiter();
  shape.newline = reader.FirstLineEndedWithCrLf() && !jsonLines ? "\r\n" : "\n";
  if (reader.HadByteOrderMark() && !jsonLines) shape.byteOrderMark = "\xEF\xBB\xBF";
  return shape;
}

}  // namespace vaporin::cli
