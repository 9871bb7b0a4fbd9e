#include "cli/batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "cli/batch_table.h"
#include "cli/chunk_pipeline.h"
#include "cli/row_writer.h"
#include "cli/solved_rows.h"
#include "rows/csv_reader.h"
#include "rows/input_columns.h"
#include "rows/table_reader.h"
#include "text/message_catalog.h"

namespace vaporin::cli {
namespace {

// Rows travel through the pipeline in chunks that take about kChunkTime to
// solve, from the cost of the rows solved so far: long enough that handing a
// chunk to a thread costs little beside it, short enough that slow rows
// (scans of tens of milliseconds) spread over every thread. A chunk also
// ends at kMaxChunkRows rows or kChunkBytes bytes of input, so the chunks in
// flight stay a few megabytes.
constexpr double kChunkTime = 1e-3;  // s
// Until a chunk has been timed, a chunk is a row: a file of slow rows is
// spread over the threads from its first row.
constexpr std::size_t kFirstChunkRows = 1;
constexpr std::size_t kMaxChunkRows = 512;

// The records and text of one chunk; kept and reused, so that their buffers
// are allocated once. The reader only cuts the records; they are split into
// their fields with the rows' solves.
struct Chunk {
  rows::TableCut cut;
  std::vector<rows::CsvRecord> records;  // the first `used` hold this chunk's rows
  std::size_t used = 0;
  std::uint64_t bytesRead = 0;
  bool last = false;     // holds the end of the input
  double seconds = 0;    // spent solving it
  std::string text;
  BatchCounts counts;
  bool cancelled = false;
};

// The rows this thread solved in run `run` (one number per RunBatch), kept
// from chunk to chunk; those of an earlier run are forgotten, since its
// settings may differ.
SolvedRows& ThreadSolvedRows(std::uint64_t run) {
  thread_local std::uint64_t keptFor = 0;
  thread_local SolvedRows solved;
  if (keptFor != run) {
    solved.Clear();
    keptFor = run;
  }
  return solved;
}

}  // namespace

BatchCounts RunBatch(ByteSource& in, ByteSink& out, const BatchSettings& settings,
                     std::stop_token stop, const BatchProgress& progress) {
  rows::TableOptions options;
  options.file = settings.sourceName;
  options.delimiter = settings.delimiter;
  options.columns = settings.columns;
  options.dateOrder = settings.dateOrder;
  options.format = settings.format;
  options.keep = settings.keep;
  if (settings.pressureGiven) options.givenPressure = settings.pressure;
  std::optional<rows::TableReader> table;
  if (settings.separatorNamed) options.decimal = settings.separator;
  OpenBatchTable(table, in, options);
  rows::TableReader& reader = *table;
  const rows::InputColumns& layout = reader.Columns();
  const OutputShape shape = OutputShapeOf(reader, settings.outputDelimiter, settings.jsonLines);
  // The numbers are read and written with the separator of the file's cells.
  BatchSettings cells = settings;
  cells.separator = reader.DecimalSeparator();
  const RowWriter writer(layout, cells, shape.delimiter, shape.newline);

  std::string head;
  writer.Header(head);
  if (settings.sharedHeader && !settings.sharedHeader->empty()) {
    if (head != *settings.sharedHeader)
      throw BatchUsageError(text::Fill(text::Tr("{1}: its columns differ from those of the files "
                                                "before it; run it on its own"),
                                       {settings.sourceName}));
  } else {
    if (settings.sharedHeader) *settings.sharedHeader = head;
    head.insert(0, shape.byteOrderMark);
    out.Write(head);
  }

  static std::atomic<std::uint64_t> runs{0};
  const std::uint64_t run = ++runs;
  const RunThreads runThreads(settings.threads);
  const unsigned threads = runThreads.Count();

  // The rows are the parallel work: each row's scan stays on its thread.
  // The last chunk, when too short to keep every thread busy (a small file,
  // or the tail of a large one), lets each row's scan use all of them
  // instead, so a few slow rows are not left to one core. The result is the
  // same either way.
  SolveControl control;
  control.stop = stop;
  control.threads = 1;
  SolveControl wide = control;
  wide.threads = threads;
  BatchCounts total;
  total.timeNotice = reader.TimeNotice();
  total.readingNotices = reader.ReadingNotices();

  // At most `tokens` chunks are in flight; a chunk of fewer rows than that
  // cannot keep every thread busy.
  const std::size_t tokens = threads * kTokensPerThread;
  std::vector<Chunk> pool(tokens);
  // Seconds a row takes, as measured on the chunks written so far; the input
  // and output stages may run at once.
  std::atomic<double> rowCost{0};
  const auto chunkRows = [&]() -> std::size_t {
    if (settings.chunkRows) return settings.chunkRows;
    const double cost = rowCost.load(std::memory_order_relaxed);
    if (cost <= 0) return kFirstChunkRows;
    return static_cast<std::size_t>(std::clamp(kChunkTime / cost, 1.0, double(kMaxChunkRows)));
  };

  RunChunkPipeline(
      pool, stop,
      [&](Chunk& chunk) {
        chunk.text.clear();
        chunk.counts = {};
        chunk.cancelled = false;
        const ChunkFill fill = CutChunk(reader, chunk.cut, chunkRows());
        chunk.bytesRead = reader.BytesRead();
        chunk.last = fill.ended;
        return fill;
      },
      [&](Chunk& chunk) {
        const auto begin = std::chrono::steady_clock::now();
        chunk.used = reader.Split(chunk.cut, chunk.records);
        try {
          const SolveControl& rows = chunk.last && chunk.used < tokens ? wide : control;
          SolvedRows* solved = settings.reuseSolvedRows ? &ThreadSolvedRows(run) : nullptr;
          for (std::size_t k = 0; k < chunk.used; ++k) {
            writer.Row(chunk.records[k], chunk.text, chunk.counts, rows, solved);
          }
        } catch (const SolveCancelled&) {
          chunk.cancelled = true;
        }
        chunk.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      },
      [&](Chunk& chunk) {
        if (chunk.cancelled || total.stopped) {
          total.stopped = true;
          return;
        }
        out.Write(chunk.text);
        // A running mean that follows a change of cost within a few chunks.
        const double cost = chunk.seconds / static_cast<double>(chunk.used);
        const double before = rowCost.load(std::memory_order_relaxed);
        rowCost.store(before > 0 ? 0.5 * (before + cost) : cost, std::memory_order_relaxed);
        const BatchCounts& counts = chunk.counts;
        if (total.failed == 0 && counts.failed > 0) {
          total.firstFailedLine = counts.firstFailedLine;
          total.firstFailure = counts.firstFailure;
        }
        if (total.warned == 0 && counts.warned > 0) {
          total.firstWarnedLine = counts.firstWarnedLine;
          total.firstWarning = counts.firstWarning;
        }
        if (total.addedWarned == 0 && counts.addedWarned > 0) {
          total.firstAddedWarnedLine = counts.firstAddedWarnedLine;
          total.firstAddedWarning = counts.firstAddedWarning;
        }
        total.addedWarned += counts.addedWarned;
        total.rows += counts.rows;
        total.failed += counts.failed;
        total.warned += counts.warned;
        total.blank += counts.blank;
        total.elevationPressure += counts.elevationPressure;
        if (progress) progress(total.rows, chunk.bytesRead);
      });
  if (stop.stop_requested()) total.stopped = true;
  if (total.elevationPressure > 0 && reader.Weather()) {
    total.pressureNotice =
        rows::ElevationPressureNotice(settings.sourceName, total.elevationPressure,
                                      *reader.Weather(), layout.weatherPressure, settings.separator,
                                      layout.weatherPressureGiven, settings.units);
  }
  return total;
}

}  // namespace vaporin::cli
