// Whole files in memory: a million (DB, RH) rows in, all six out, through the batch
// engine on one thread and on every core. The file is made once; the sink
// only counts, so the figure is reading, solving and writing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "cli/batch.h"
#include "cli/byte_stream.h"
#include "engine/moist_air.h"
#include "engine/state_solver.h"
#include "rows/table_reader.h"

namespace {

class CountingSink : public vaporin::cli::ByteSink {
 public:
  void Write(std::string_view bytes) override { size += bytes.size(); }
  std::size_t size = 0;
};

const std::string& RoomFile(int rows) {
  static std::string text;
  if (text.empty()) {
    text = "DB,RH\n";
    char line[32];
    for (int n = 0; n < rows; ++n) {
      // A spread of ordinary room and outdoor air.
      std::snprintf(line, sizeof line, "%.2f,%.1f\n", -10 + (n % 5000) * 0.01, 5 + (n % 901) * 0.1);
      text += line;
    }
  }
  return text;
}

void BM_BatchDbRh(benchmark::State& state) {
  constexpr int kRows = 1000000;
  const std::string& file = RoomFile(kRows);
  vaporin::cli::BatchSettings settings;
  settings.threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    vaporin::cli::StringSource in(file);
    CountingSink out;
    const auto counts = vaporin::cli::RunBatch(in, out, settings, {});
    benchmark::DoNotOptimize(counts.rows);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BatchDbRh)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A hundred thousand (DB, WB) rows on one thread: the wet bulbs of the
// room file's states, to the shown 0.01 degC, so that each row is a
// humidity scan on the wet bulb and its verdict.
void BM_BatchDbWb(benchmark::State& state) {
  constexpr int kRows = 100000;
  static std::string file;
  if (file.empty()) {
    file = "DB,WB\n";
    char line[48];
    for (int n = 0; n < kRows; ++n) {
      const double db = -10 + (n % 5000) * 0.01;  // degC
      vaporin::MoistAirState s{};
      vaporin::InitializeMoistAir(s);
      vaporin::SolveState(s, 1, db, 5 + (n % 901) * 0.1);
      std::snprintf(line, sizeof line, "%.2f,%.2f\n", db, s.WB);
      file += line;
    }
  }
  vaporin::cli::BatchSettings settings;
  settings.threads = 1;
  for (auto _ : state) {
    vaporin::cli::StringSource in(file);
    CountingSink out;
    const auto counts = vaporin::cli::RunBatch(in, out, settings, {});
    benchmark::DoNotOptimize(counts.rows);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BatchDbWb)->Unit(benchmark::kMillisecond)->UseRealTime();

// The batch's one serial stage of input, over the million rows of
// BM_BatchDbRh: the table's records cut at their ends in chunks of 512 rows
// (argument 1), the fields split later on the threads, or read whole as the
// stage once did (0). Its time bounds what any count of threads can reach.
void BM_BatchInputStage(benchmark::State& state) {
  constexpr int kRows = 1000000;
  constexpr std::size_t kChunk = 512;
  const std::string& file = RoomFile(kRows);
  const bool cut = state.range(0) != 0;
  for (auto _ : state) {
    vaporin::cli::StringSource in(file);
    vaporin::rows::TableReader reader(in, {});
    std::size_t rows = 0;
    if (cut) {
      vaporin::rows::TableCut chunk;
      do {
        reader.Cut(chunk, kChunk, 256 * 1024);
        rows += chunk.Records();
      } while (!chunk.ended);
    } else {
      std::vector<vaporin::rows::CsvRecord> records(kChunk);
      for (bool more = true; more;) {
        for (std::size_t k = 0; k < kChunk && (more = reader.Next(records[k])); ++k) ++rows;
      }
    }
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BatchInputStage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Slow rows: sixty (X, WB) entries, each a scan of milliseconds, on every
// core. Chunks sized from the rows' cost (argument 0) spread them over
// the threads from the first row; fixed chunks of 64 rows (64) leave them to
// one thread.
void BM_BatchSlowRows(benchmark::State& state) {
  std::string file = "X,WB\n";
  char line[32];
  for (int n = 0; n < 60; ++n) {
    std::snprintf(line, sizeof line, "%.4f,%.1f\n", 0.005 + (n % 10) * 0.001, 15.0 + n % 7);
    file += line;
  }
  vaporin::cli::BatchSettings settings;
  settings.chunkRows = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    vaporin::cli::StringSource in(file);
    CountingSink out;
    const auto counts = vaporin::cli::RunBatch(in, out, settings, {});
    benchmark::DoNotOptimize(counts.rows);
  }
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_BatchSlowRows)->Arg(0)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
