// A chain of four air-handling steps (mixing, coil, reheat, steam) over a
// year of hourly outdoor states: the whole batch in memory on one thread and
// on every core, and one chain for one entering state.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "cli/byte_stream.h"
#include "cli/process_batch.h"
#include "process/chain_file.h"

namespace {

constexpr const char* kChain = R"({
  "flow": {"volume": 3000},
  "steps": [
    {"type": "mix", "with": {"DB": 24, "RH": 50}, "volume_fraction": 0.3},
    {"type": "coil", "ADP": 10, "bypass_factor": 0.15, "only_when_needed": true},
    {"type": "sensible", "DB": 16, "only_when_needed": true},
    {"type": "steam", "X": 0.0075, "only_when_needed": true}
  ]
})";

class CountingSink : public vaporin::cli::ByteSink {
 public:
  void Write(std::string_view bytes) override { size += bytes.size(); }
  std::size_t size = 0;
};

const std::string& YearOfHours() {
  static std::string text;
  if (text.empty()) {
    text = "hour,DB[°C],RH[%]\n";
    char line[64];
    for (int h = 0; h < 8760; ++h) {
      const double day = h / 24.0;
      const double db = 15 - 12 * std::cos(2 * M_PI * (day - 20) / 365) +
                        5 * std::sin(2 * M_PI * (h % 24 - 9) / 24.0);
      const double rh = 65 + 20 * std::sin(2 * M_PI * h / 97.0);
      std::snprintf(line, sizeof line, "%d,%.1f,%.0f\n", h, db, rh);
      text += line;
    }
  }
  return text;
}

struct Prepared {
  vaporin::process::StepContext context;
  vaporin::process::PreparedChain chain;
  Prepared() {
    vaporin::InitializeMoistAir(context.initialized);
    context.control.threads = 1;
    chain = vaporin::process::Prepare(
        context, vaporin::process::ReadChain(kChain, context.initialized));
  }
};

void BM_ChainOverAYear(benchmark::State& state) {
  static const Prepared prepared;
  vaporin::cli::ProcessBatchSettings settings;
  settings.threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    vaporin::cli::StringSource in(YearOfHours());
    CountingSink out;
    const auto counts = vaporin::cli::RunProcessBatch(in, out, settings, prepared.chain,
                                                      prepared.context.initialized, {});
    benchmark::DoNotOptimize(counts.rows.rows);
  }
  state.SetItemsProcessed(state.iterations() * 8760);
}
BENCHMARK(BM_ChainOverAYear)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChainOneState(benchmark::State& state) {
  static const Prepared prepared;
  const vaporin::process::AirPoint entering = vaporin::process::SolvePoint(
      prepared.context.initialized, 1, 32, 70, prepared.context.control, "entering");
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        vaporin::process::RunChain(prepared.context, prepared.chain, entering).totals.total);
  }
}
BENCHMARK(BM_ChainOneState)->Unit(benchmark::kMicrosecond);

}  // namespace
