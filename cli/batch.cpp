#include "cli/batch.h"

#include <optional>
#include <string>
#include <vector>

#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_pipeline.h>

#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "rows/csv_reader.h"
#include "rows/extra_quantities.h"
#include "rows/input_columns.h"
#include "rows/quantities.h"
#include "rows/record_solver.h"

namespace vaporin::cli {
namespace {

// Rows travel through the pipeline in chunks of BatchSettings::chunkRows
// rows or these many bytes, whichever comes first: enough to make the
// hand-over cheap, small enough that the chunks in flight stay a few
// megabytes.
constexpr std::uint64_t kChunkBytes = 256 * 1024;
constexpr std::size_t kTokensPerThread = 4;

// The records and text of one chunk; kept and reused, so that their buffers
// are allocated once.
struct Chunk {
  std::vector<rows::CsvRecord> records;  // the first `used` hold this chunk's rows
  std::size_t used = 0;
  std::uint64_t bytesRead = 0;
  std::string text;
  BatchCounts counts;
  bool cancelled = false;
};

class RowWriter {
 public:
  RowWriter(const rows::InputColumns& layout, const BatchSettings& settings, char delimiter,
            std::string_view newline)
      : layout_(layout), settings_(settings), delimiter_(delimiter), newline_(newline) {
    InitializeMoistAir(initialized_, settings.pressure);
  }

  void Header(std::string& out) const {
    for (const std::string& name : layout_.names) {
      rows::AppendCsvField(out, name, delimiter_);
      out.push_back(delimiter_);
    }
    for (int q = 0; q < 6; ++q) {
      rows::AppendCsvField(out, rows::ColumnHeader(q, settings_.si), delimiter_);
      out.push_back(delimiter_);
    }
    for (int e : settings_.extras) {
      rows::AppendCsvField(out, rows::ExtraColumnHeader(e), delimiter_);
      out.push_back(delimiter_);
    }
    out += "status";
    out += newline_;
  }

  // Appends the row with its results; counts it. SolveCancelled passes.
  void Row(const rows::CsvRecord& record, std::string& out, BatchCounts& counts,
           const SolveControl& control) const {
    const std::size_t width = layout_.names.size();
    for (std::size_t k = 0; k < width; ++k) {
      if (k < record.fields.size()) rows::AppendCsvField(out, record.fields[k], delimiter_);
      out.push_back(delimiter_);
    }
    const rows::RowResult result =
        rows::SolveRecord(initialized_, record, layout_, settings_.separator, settings_.si,
                          control, !settings_.extras.empty());
    const bool solved = result.status != rows::RowStatus::kError;
    for (int q = 0; q < 6; ++q) {
      if (solved) {
        rows::AppendCsvField(out,
                       ValueText(result.values[q], rows::kQuantities[q].decimals, settings_.digits,
                                 settings_.separator),
                       delimiter_);
      }
      out.push_back(delimiter_);
    }
    for (int e : settings_.extras) {
      if (solved) {
        rows::AppendCsvField(out,
                             ValueText(result.extras[e], rows::kExtraQuantities[e].decimals,
                                       settings_.digits, settings_.separator),
                             delimiter_);
      }
      out.push_back(delimiter_);
    }
    const std::string_view status = rows::StatusOf(result);
    rows::AppendCsvField(out, status, delimiter_);
    // Fields past the header's are kept, after the status that names them.
    for (std::size_t k = width; k < record.fields.size(); ++k) {
      out.push_back(delimiter_);
      rows::AppendCsvField(out, record.fields[k], delimiter_);
    }
    out += newline_;
    ++counts.rows;
    if (!solved) {
      if (counts.failed++ == 0) counts.firstFailedLine = record.line, counts.firstFailure = status;
    } else if (result.status != rows::RowStatus::kOk) {
      if (counts.warned++ == 0) counts.firstWarnedLine = record.line, counts.firstWarning = status;
    }
  }

 private:
  const rows::InputColumns& layout_;
  const BatchSettings& settings_;
  char delimiter_;
  std::string newline_;
  MoistAirState initialized_{};
};

}  // namespace

BatchCounts RunBatch(ByteSource& in, ByteSink& out, const BatchSettings& settings,
                     std::stop_token stop, const BatchProgress& progress) {
  rows::CsvReader reader(in, settings.delimiter);
  rows::CsvRecord header;
  if (!reader.Next(header)) {
    throw BatchUsageError(settings.sourceName + ": empty, no header row");
  }
  rows::InputColumns layout;
  try {
    layout = rows::FindInputColumns(header, settings.sourceName);
  } catch (const rows::ColumnsError& e) {
    throw BatchUsageError(e.what());
  }
  const char delimiter = settings.outputDelimiter ? settings.outputDelimiter : reader.Delimiter();
  const RowWriter writer(layout, settings, delimiter,
                         reader.FirstLineEndedWithCrLf() ? "\r\n" : "\n");

  std::string head;
  if (reader.HadByteOrderMark()) head = "\xEF\xBB\xBF";
  writer.Header(head);
  out.Write(head);

  const unsigned threads =
      settings.threads ? settings.threads : static_cast<unsigned>(tbb::info::default_concurrency());
  std::optional<tbb::global_control> limit;
  if (settings.threads) limit.emplace(tbb::global_control::max_allowed_parallelism, threads);

  // The rows are the parallel work: each row's scan stays on its thread.
  // A chunk too short to keep every thread busy (a small file, or the tail
  // of a large one) lets each row's scan use all of them instead, so a few
  // slow rows are not left to one core. The result is the same either way.
  SolveControl control;
  control.stop = stop;
  control.threads = 1;
  SolveControl wide = control;
  wide.threads = threads;
  BatchCounts total;
  bool more = true;

  // At most `tokens` chunks are in flight and they leave in order, so the
  // k-th chunk can take slot k mod tokens: its previous user has left. A
  // chunk of fewer rows than that cannot keep every thread busy.
  const std::size_t tokens = threads * kTokensPerThread;
  std::vector<Chunk> pool(tokens);
  std::size_t next = 0;

  tbb::parallel_pipeline(
      tokens,
      tbb::make_filter<
          void, Chunk*>(tbb::filter_mode::serial_in_order, [&](tbb::flow_control& fc) -> Chunk* {
        if (!more || stop.stop_requested()) {
          fc.stop();
          return nullptr;
        }
        Chunk* chunk = &pool[next++ % tokens];
        chunk->used = 0;
        chunk->text.clear();
        chunk->counts = {};
        chunk->cancelled = false;
        const std::uint64_t start = reader.BytesRead();
        while (chunk->used < settings.chunkRows && reader.BytesRead() - start < kChunkBytes) {
          if (chunk->used == chunk->records.size()) chunk->records.emplace_back();
          if (!reader.Next(chunk->records[chunk->used])) {
            more = false;
            break;
          }
          ++chunk->used;
        }
        chunk->bytesRead = reader.BytesRead();
        if (chunk->used == 0) {
          fc.stop();
          return nullptr;
        }
        return chunk;
      }) & tbb::make_filter<Chunk*, Chunk*>(tbb::filter_mode::parallel, [&](Chunk* chunk) {
        try {
          const SolveControl& rows = chunk->used < tokens ? wide : control;
          for (std::size_t k = 0; k < chunk->used; ++k) {
            writer.Row(chunk->records[k], chunk->text, chunk->counts, rows);
          }
        } catch (const SolveCancelled&) {
          chunk->cancelled = true;
        }
        return chunk;
      }) & tbb::make_filter<Chunk*, void>(tbb::filter_mode::serial_in_order, [&](Chunk* chunk) {
        if (chunk->cancelled || total.stopped) {
          total.stopped = true;
          return;
        }
        out.Write(chunk->text);
        const BatchCounts& counts = chunk->counts;
        if (total.failed == 0 && counts.failed > 0) {
          total.firstFailedLine = counts.firstFailedLine;
          total.firstFailure = counts.firstFailure;
        }
        if (total.warned == 0 && counts.warned > 0) {
          total.firstWarnedLine = counts.firstWarnedLine;
          total.firstWarning = counts.firstWarning;
        }
        total.rows += counts.rows;
        total.failed += counts.failed;
        total.warned += counts.warned;
        if (progress) progress(total.rows, chunk->bytesRead);
      }));
  if (stop.stop_requested()) total.stopped = true;
  return total;
}

}  // namespace vaporin::cli
