#include "cli/table_batch.h"

#include "text/message_catalog.h"

namespace vaporin::cli {

void AddChunkCounts(BatchCounts& total, const BatchCounts& c) {
  if (total.failed == 0 && c.failed > 0) {
    total.firstFailedLine = c.firstFailedLine;
    total.firstFailure = c.firstFailure;
  }
  total.rows += c.rows;
  total.failed += c.failed;
}

std::string FailedRowsText(const BatchCounts& counts, const std::string& source) {
  return text::Fill(text::Tr("{1}: {2} of {3} rows failed; first at line {4}: {5}"),
                    {source, std::to_string(counts.failed), std::to_string(counts.rows),
                     std::to_string(counts.firstFailedLine), counts.firstFailure});
}

}  // namespace vaporin::cli
