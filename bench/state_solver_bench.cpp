#include <benchmark/benchmark.h>

#include <cstdint>

#include "moist_air.h"
#include "state_solver.h"

namespace vaporin {
namespace {

void SolvePair(benchmark::State& state, std::int32_t pair, double first, double second) {
  MoistAirState s{};
  InitializeMoistAir(s);
  for (auto _ : state) {
    SolveState(s, pair, first, second);
    benchmark::DoNotOptimize(s.DB);
    benchmark::DoNotOptimize(s.X);
  }
}

// Dry-bulb scans through the gap at 0 degC and beyond saturation.
BENCHMARK_CAPTURE(SolvePair, Pair24_X0_00987_WB17_88, 24, 0.00987, 17.88)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolvePair, Pair24_X0_05575_WB43_25, 24, 0.05575, 43.25)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolvePair, Pair14_RH50_WB17_88, 14, 50, 17.88)->Unit(benchmark::kMillisecond);
// Humidity scans with the wet-bulb solver at every trial.
BENCHMARK_CAPTURE(SolvePair, Pair4_DB25_WB17_88, 4, 25, 17.88)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolvePair, Pair45_WB17_88_V0_858, 45, 17.88, 0.858)
    ->Unit(benchmark::kMillisecond);
// The whole humidity grid, 464,788,127 trials, no trial meeting the test.
BENCHMARK_CAPTURE(SolvePair, Pair3_DB25_H2e6_FullScan, 3, 25, 2000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(SolvePair, Pair5_DB25_V1e6_FullScan, 5, 25, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace vaporin
