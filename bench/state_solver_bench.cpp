// The long scans: whole grids, the wet-bulb scans at their slowest, and the
// plain reference scan beside the fast one where it still runs in seconds.
#include <benchmark/benchmark.h>

#include "bench/bench_solve.h"

namespace vaporin {
namespace {

using bench::Solve;
using bench::SolveByReference;

void Fast(benchmark::State& state, std::int32_t pair, double first, double second) {
  Solve(state, pair, first, second, static_cast<unsigned>(state.range(0)));
}

// clang-format off
// Dry-bulb scans through the gap at 0 degC and beyond saturation.
BENCHMARK_CAPTURE(Fast, Pair24_X0_00987_WB17_88, 24, 0.00987, 17.88)
    ->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, Pair24_X0_11608_WB55_6, 24, 0.11608, 55.6)
    ->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, Pair24_X0_05575_WB43_25, 24, 0.05575, 43.25)
    ->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);
// The slowest entries found: the answer close to 100 degC, and a WB just
// below the dew point of X (shown values of a saturated state), which skips
// nothing.
BENCHMARK_CAPTURE(Fast, Pair24_X0_0464_WB46_46, 24, 0.0464, 46.46)
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, Pair24_X0_04931_WB40_17, 24, 0.04931, 40.17)
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, Pair14_RH50_WB17_88, 14, 50, 17.88)
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// Humidity scans with the wet-bulb solver at every trial.
BENCHMARK_CAPTURE(Fast, Pair4_DB25_WB17_88, 4, 25, 17.88)
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, Pair4_DB60_WB55_6, 4, 60, 55.6)
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, Pair45_WB17_88_V0_858, 45, 17.88, 0.858)
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, Pair45_WB55_6_V1_1199, 45, 55.6, 1.1199)
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// The whole humidity grid, 464,788,127 trials, no trial meeting the test.
BENCHMARK_CAPTURE(Fast, Pair3_DB25_H2e6_FullScan, 3, 25, 2000000)
    ->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, Pair5_DB25_V1e6_FullScan, 5, 25, 1000000)
    ->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, Pair45_WB17_88_V1e6_FullScan, 45, 17.88, 1000000)
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// Hot air, WB just above DB: millions of trials beyond saturation, most of
// them skipped in proved stretches.
BENCHMARK_CAPTURE(Fast, Pair4_DB99_WB99_5, 4, 99, 99.5)
    ->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, Pair4_DB99_9_WB99_95, 4, 99.9, 99.95)
    ->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);

// The plain scan, for the same entries, under the same load.
BENCHMARK_CAPTURE(SolveByReference, Pair24_X0_00987_WB17_88, 24, 0.00987, 17.88)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveByReference, Pair24_X0_05575_WB43_25, 24, 0.05575, 43.25)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveByReference, Pair4_DB25_WB17_88, 4, 25, 17.88)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveByReference, Pair45_WB17_88_V0_858, 45, 17.88, 0.858)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveByReference, Pair12_RH50_X0_00987, 12, 50, 0.00987)
    ->Unit(benchmark::kMillisecond);
// clang-format on

}  // namespace
}  // namespace vaporin
