// A chain of four air-handling steps (mixing, coil, reheat, steam) over a
// year of hourly outdoor states: the whole batch in memory on one thread and
// on every core, and one chain for one entering state.
#include <benchmark/benchmark.h>

#include <string>

#include "cli/byte_stream.h"
#include "cli/process_batch.h"
#include "process/chain_file.h"
#include "tests/support/year_of_hours.h"

namespace {

class CountingSink : public vaporin::cli::ByteSink {
 public:
  void Write(std::string_view bytes) override { size += bytes.size(); }
  std::size_t size = 0;
};

const std::string& YearOfHours() {
  static const std::string text = vaporin::testing_support::YearOfHours();
  return text;
}

struct Prepared {
  vaporin::process::StepContext context;
  vaporin::process::PreparedChain chain;
  Prepared() {
    vaporin::InitializeMoistAir(context.initialized);
    context.control.threads = 1;
    chain = vaporin::process::Prepare(
        context,
        vaporin::process::ReadChain(vaporin::testing_support::kYearChain, context.initialized));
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
  state.SetItemsProcessed(state.iterations() * vaporin::testing_support::kHoursOfAYear);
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
